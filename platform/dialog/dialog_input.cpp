// What a person does to an open dialog, as the backends and the test host
// report it: typing, clicks, keys and mnemonics, list clicks, the close box.
// Each refuses what a person could not do (see Dialog::User...).
#include "platform/dialog/dialog_base.h"

#include <algorithm>

#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/dialog_text.h"

namespace dlg {

using detail::Focusable;
using detail::FoldAscii;

// The gate for typing, choosing and list clicks: the dialog must be open, the id must exist, and
// the control must be of the asked kind, enabled and visible.
bool Dialog::Usable(int id, Kind kind) const {
  if (!IsOpen() || !HasItem(id)) return false;
  const Control& c = Item(id);
  return c.GetKind() == kind && c.Enabled() && IsItemVisible(id);
}

// A control counts as visible when it is shown itself and its group box is shown. A control at top
// level, in the footer, or naming a group id with no item skips the group check. Only one level is
// looked at: the group box's own group is not consulted.
bool Dialog::IsItemVisible(int id) const {
  const Control& c = Item(id);
  if (!c.Shown()) return false;
  const int g = c.Tpl().group;
  return g == kTopLevel || g == kFooter || !HasItem(g) || Item(g).Shown();
}

// Treats the common start and end of the old and new text as unchanged and the middle of the new
// text as what was inserted. The inserted part is cut to fit the limit. For example, with limit 5,
// before "abcd" and edited "abXYZcd", the prefix is 2, the suffix is 2, inserted is "XYZ" and the
// budget is 1. A limit of 0 or less means no limit.
std::string Dialog::LimitEdit(std::string_view before, std::string_view edited, int limit) {
  if (limit <= 0 || edited.size() <= static_cast<size_t>(limit)) return std::string(edited);
  // A UTF-8 continuation byte has the form 10xxxxxx; prefix and suffix are moved so that neither
  // boundary falls inside a character.
  auto cont = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  size_t maxCommon = std::min(before.size(), edited.size());
  size_t prefix = 0;
  while (prefix < maxCommon && before[prefix] == edited[prefix]) ++prefix;
  while (prefix > 0 && prefix < edited.size() && cont(edited[prefix])) --prefix;
  size_t suffix = 0;
  // The suffix may use only the bytes the prefix left over in the shorter string, so the two never
  // overlap; in the example, maxCommon 4 minus prefix 2 allows at most 2.
  while (suffix < maxCommon - prefix &&
         before[before.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && cont(edited[edited.size() - suffix])) --suffix;
  // The inserted span lies strictly between the unchanged prefix and suffix.
  std::string_view inserted = edited.substr(prefix, edited.size() - prefix - suffix);
  // When prefix and suffix already fill the limit, nothing of the insertion is kept. They are kept
  // whole even if together they pass the limit.
  long budget = static_cast<long>(limit) - static_cast<long>(prefix + suffix);
  std::string_view kept = budget > 0 ? Utf8Prefix(inserted, static_cast<size_t>(budget))
                                     : std::string_view();
  std::string out(edited.substr(0, prefix));
  out.append(kept);
  out.append(edited.substr(edited.size() - suffix));
  return out;
}

// Refuses controls that cannot take focus, and disabled or hidden ones. On success it hands the
// control to MoveFocus and reports true.
bool Dialog::UserFocus(int id) {
  if (!IsOpen() || !HasItem(id)) return false;
  Control& c = Item(id);
  if (!Focusable(c.GetKind()) || !c.Enabled() || !IsItemVisible(id)) return false;
  MoveFocus(id, true);
  return true;
}

// The edit is focused first if needed. The open state is then checked again, so nothing is applied
// to a dialog that has since closed.
bool Dialog::UserType(int id, std::string_view shownText) {
  if (!Usable(id, Kind::Edit)) return false;
  if (focus_ != id && !UserFocus(id)) return false;
  if (!IsOpen()) return false;
  Control& c = Item(id);
  // The window's text is compared with the shown form of the stored text, so only the typed
  // difference is limited.
  std::string next = LimitEdit(ShownUtf8(c.text_), shownText, c.limit_);
  if (next == c.text_) {
    c.Mirror(Change::Text);  // the window may show a cut text: show ours again
    return true;
  }
  // The text is stored and mirrored before the Change notification, so a handler reads the new
  // text.
  c.text_ = std::move(next);
  c.userChanged_ = true;
  c.filled_.reset();
  c.Mirror(Change::Text);
  Notified(id, Notify::Change);
  return true;
}

// Only enabled, visible push buttons, check boxes and radio buttons can be clicked.
bool Dialog::UserClick(int id) {
  if (!IsOpen() || !HasItem(id)) return false;
  Control& c = Item(id);
  Kind k = c.GetKind();
  if (!c.Enabled() || !IsItemVisible(id) || (k != Kind::PushButton && k != Kind::CheckBox && k != Kind::RadioButton))
    return false;
  // If focusing fails while the dialog stays open, the click reports true but sends no command. If
  // the dialog has closed, it reports false.
  if (!UserFocus(id) || !IsOpen()) return IsOpen();
  // The check state changes before OnCommand, so the command handler sees the new state. A radio
  // button checks itself and unchecks every other button in its run.
  if (k == Kind::CheckBox) {
    c.SetCheck(c.Check() ? 0 : 1);
  } else if (k == Kind::RadioButton) {
    for (Control* r : RadioGroupOf(c)) r->SetCheck(r == &c ? 1 : 0);
  }
  OnCommand(id);
  return true;
}

// The index must lie inside the drop-down's entries; the control is focused before the selection
// is changed.
bool Dialog::UserChoose(int id, int index) {
  if (!Usable(id, Kind::DropDown)) return false;
  Control& c = Item(id);
  if (index < 0 || index >= c.EntryCount()) return false;
  if (focus_ != id && (!UserFocus(id) || !IsOpen())) return false;
  if (index == c.Selection()) return true;  // the entry already chosen: nothing changes
  c.SetSelection(index);
  Notified(id, Notify::SelChange);
  return true;
}

// Takes a view position. It is clamped to the shown rows (with 10 rows, 12 becomes 9) and then
// turned into a model row; an empty list is left alone.
void Dialog::ListMove(Control& c, int target) {
  ListCtrl& l = *c.List();
  int n = l.ViewCount();
  if (n == 0) return;
  target = l.ModelRow(std::clamp(target, 0, n - 1));  // a view position
  // A move also counts as a change when several rows were selected, so reducing a multi-selection
  // to one row sends SelChange.
  bool changed = l.GetSelected() != target || l.GetSelectedCount() != 1;
  l.SelectRow(target);
  if (changed) Notified(c.Id(), Notify::SelChange);
}

// Each key is first offered as a shortcut (BackTab as Shift+Tab), so the window's shortcuts win
// over the built-in key handling below.
bool Dialog::UserKey(Key key) {
  if (!IsOpen()) return false;
  if (UserShortcut(key == Key::BackTab ? KeyChord{Key::Tab, 0, kShift} : KeyChord{key, 0, 0})) return true;
  Control* f = focus_ != kNoId ? &Item(focus_) : nullptr;
  switch (key) {
    case Key::Enter: {
      if (f && f->GetKind() == Kind::PushButton && f->Enabled()) {
        OnCommand(f->Id());
        return true;
      }
      // With a default button, Enter is consumed even when that button is disabled; only without
      // one does Enter send IDOK.
      int def = DefaultButton();
      if (def != 0) {
        if (Item(def).Enabled()) OnCommand(def);
        return true;
      }
      OnCommand(IDOK);
      return true;
    }
    case Key::Escape:
      OnCommand(IDCANCEL);
      return true;
    case Key::Tab:
    case Key::BackTab: {
      // Finds the index of the focused control in template order; -1 when nothing has focus.
      int n = static_cast<int>(controls_.size());
      int at = -1;
      for (int i = 0; i < n; ++i)
        if (controls_[i]->Id() == focus_ && focus_ != kNoId) at = i;
      int step = key == Key::Tab ? 1 : -1;
      for (int k = 1; k <= n; ++k) {
        // Walks the controls circularly from the focused one; adding 2n keeps the value
        // non-negative. With no focus, Tab starts at index 0 and BackTab at n-1. With n=5 and
        // at=2, BackTab first tries (2-1+10)%5 = 1. At k=n the walk reaches the focused control
        // itself.
        int i = ((at < 0 ? (step > 0 ? -1 : 0) : at) + step * k + n * 2) % n;
        Control& c = *controls_[i];
        if (IsTabStop(c.Id())) {
          if (c.Id() != focus_) SetFocusTo(c.Id());
          return true;
        }
      }
      // When no control is a tab stop, focus is dropped only if the focused control has become
      // disabled or hidden.
      if (f && (!f->Enabled() || !IsItemVisible(f->Id()))) SetFocusTo(kNoId);
      return true;
    }
    case Key::Space:
      if (f && (f->GetKind() == Kind::PushButton || f->GetKind() == Kind::CheckBox ||
                f->GetKind() == Kind::RadioButton))
        return UserClick(f->Id());
      return false;
    case Key::Left:
    case Key::Right:
      if (f && f->GetKind() == Kind::RadioButton && f->Enabled())
        return RadioStep(*f, key == Key::Right ? 1 : -1);
      return false;
    case Key::Up:
    case Key::Down:
      if (f && f->GetKind() == Kind::RadioButton && f->Enabled())
        return RadioStep(*f, key == Key::Down ? 1 : -1);
      [[fallthrough]];
    case Key::PageUp:
    case Key::PageDown:
    case Key::Home:
    case Key::End: {
      if (!f || !f->Enabled()) return false;
      if (f->GetKind() == Kind::ListView) {
        ListCtrl& l = *f->List();
        // The current row is the focused row, else the selected one, as a view position. A page is
        // one row less than what fits, at least 1: with 10 per page, PageDown from row 3 targets
        // 12, and ListMove clamps that.
        int n = l.ViewCount(), cur = l.ViewRow(l.GetFocused() >= 0 ? l.GetFocused() : l.GetSelected());
        int page = std::max(1, l.CountPerPage() - 1);
        int t = cur;
        if (key == Key::Up) t = cur < 0 ? 0 : cur - 1;
        else if (key == Key::Down) t = cur < 0 ? 0 : cur + 1;
        else if (key == Key::PageUp) t = cur < 0 ? 0 : cur - page;
        else if (key == Key::PageDown) t = cur < 0 ? 0 : cur + page;
        else if (key == Key::Home) t = 0;
        else t = n - 1;
        ListMove(*f, t);
        return true;
      }
      if (f->GetKind() == Kind::DropDown) {
        // A drop-down clamps on its own, and Up and PageUp both move one entry. An empty list
        // consumes the key, and an unchanged selection sends no SelChange.
        int n = f->EntryCount(), cur = f->Selection();
        if (n == 0) return true;
        int t = cur;
        if (key == Key::Up || key == Key::PageUp) t = cur < 0 ? 0 : std::max(0, cur - 1);
        else if (key == Key::Down || key == Key::PageDown) t = cur < 0 ? 0 : std::min(n - 1, cur + 1);
        else if (key == Key::Home) t = 0;
        else t = n - 1;
        if (t != cur) {
          f->SetSelection(t);
          Notified(f->Id(), Notify::SelChange);
        }
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

// A radio group is a single tab stop. An unchecked button is a stop only while no enabled button
// of its run is checked. If the checked button is disabled, the enabled unchecked ones become
// stops.
bool Dialog::IsTabStop(int id) const {
  if (id == kNoId || !HasItem(id)) return false;
  const Control& c = Item(id);
  if (!Focusable(c.GetKind()) || !c.Enabled() || !IsItemVisible(id)) return false;
  if (c.GetKind() != Kind::RadioButton || c.Check()) return true;
  // A radio group is one stop: its checked button, or each while none is.
  for (const Control* r : const_cast<Dialog*>(this)->RadioGroupOf(const_cast<Control&>(c)))
    if (r->Check() && r->Enabled()) return false;
  return true;
}

// The radio must be in controls_, because the search below has no end bound. For example, with
// [Edit, R1(start), R2, R3, R4(start), R5], R3 yields R1, R2, R3, and R5 yields R4, R5.
std::vector<Control*> Dialog::RadioGroupOf(Control& radio) {
  // The run of radio buttons around it, split at group starts.
  size_t i = 0;
  while (controls_[i].get() != &radio) ++i;
  size_t first = i;
  while (first > 0 && !controls_[first]->Tpl().groupStart &&
         controls_[first - 1]->GetKind() == Kind::RadioButton)
    --first;
  std::vector<Control*> group;
  for (size_t j = first; j < controls_.size(); ++j) {
    Control& r = *controls_[j];
    if (r.GetKind() != Kind::RadioButton || (j > first && r.Tpl().groupStart)) break;
    group.push_back(&r);
  }
  return group;
}

// Steps around the run with wrap-around. With n=3, at=0 and step -1, the first candidate is
// ((0-1)%3+3)%3 = 2. k stops before n, so the radio itself is never chosen; if none is usable, the
// key is still consumed.
bool Dialog::RadioStep(Control& radio, int step) {
  const std::vector<Control*> group = RadioGroupOf(radio);
  const int n = static_cast<int>(group.size());
  const int at = static_cast<int>(std::find(group.begin(), group.end(), &radio) - group.begin());
  // The next enabled button that way; disabled ones are stepped over.
  for (int k = 1; k < n; ++k) {
    Control* next = group[static_cast<size_t>(((at + step * k) % n + n) % n)];
    // The chosen button is clicked, so it is checked, the rest are unchecked and its command is
    // sent.
    if (next->Enabled() && next->Id() != kNoId) return UserClick(next->Id());
  }
  return true;
}

// Matches letters without regard to ASCII case. The first control whose mnemonic matches decides:
// if it is disabled, hidden or has no id, the search ends with false. UserClick then refuses any
// kind that is not a button.
bool Dialog::UserMnemonic(char letter) {
  if (!IsOpen()) return false;
  for (const auto& c : controls_) {
    const ControlTemplate& t = c->Tpl();
    if (t.mnemonic < 0 || FoldAscii(t.label[static_cast<size_t>(t.mnemonic)]) != FoldAscii(letter)) continue;
    if (!c->Enabled() || c->Id() == kNoId || !IsItemVisible(c->Id())) return false;
    return UserClick(c->Id());
  }
  return false;
}

bool Dialog::UserListClick(int id, int row, int col, unsigned mods) {
  if (!Usable(id, Kind::ListView)) return false;
  if (focus_ != id && (!UserFocus(id) || !IsOpen())) return IsOpen();
  Control& c = Item(id);
  ListCtrl& l = *c.List();
  // A hit needs a shown row and column 0, or any valid column when the list takes whole-row hits.
  bool hit = row >= 0 && row < l.ViewCount() &&
             (col == 0 || (l.WholeRowHits() && col > 0 && col < l.ColumnCount()));
  // ExtendTo takes the view position, while ToggleRow and SelectRow take the model row, so both
  // are kept.
  const int viewRow = row;
  row = l.ModelRow(row);
  const int before = l.GetSelected();
  // The multi-selection set is saved so that a change in the set that leaves GetSelected the same
  // still sends SelChange.
  const std::vector<int> beforeRows = l.MultiSelect() ? l.SelectedRows() : std::vector<int>();
  if (hit && l.MultiSelect() && (mods & kShift)) {
    l.ExtendTo(viewRow);
  } else if (hit && l.MultiSelect() && (mods & kCtrl)) {
    l.ToggleRow(row);
  } else if (hit) {
    l.SelectRow(row);
  } else if (!(l.MultiSelect() && (mods & (kShift | kCtrl)))) {
    // A miss clears kSelected through row -1, unless Shift or Ctrl is held on a multi-select list.
    l.SetItemState(-1, 0, ListCtrl::kSelected);
  }
  if (l.GetSelected() != before || (l.MultiSelect() && l.SelectedRows() != beforeRows))
    Notified(id, Notify::SelChange);
  // SelChange goes first; Click is sent only if the dialog is still open after it.
  if (IsOpen()) Notified(id, Notify::Click);
  return true;
}

bool Dialog::UserListDoubleClick(int id, int row, int col) {
  if (!Usable(id, Kind::ListView)) return false;
  if (focus_ != id && (!UserFocus(id) || !IsOpen())) return IsOpen();
  ListCtrl& l = *Item(id).List();
  bool hit = row >= 0 && row < l.ViewCount() &&
             (col == 0 || (l.WholeRowHits() && col > 0 && col < l.ColumnCount()));
  row = l.ModelRow(row);
  // The double-clicked row is selected if it is not already the selected row, or, on a
  // multi-select list, if it is not among the selected rows. A miss changes nothing but still
  // sends DoubleClick.
  if (hit && (l.GetSelected() != row || (l.MultiSelect() && !(l.GetItemState(row, ListCtrl::kSelected))))) {
    l.SelectRow(row);
    Notified(id, Notify::SelChange);
  }
  if (IsOpen()) Notified(id, Notify::DoubleClick);
  return true;
}

// The close box acts as Escape does: it sends IDCANCEL.
bool Dialog::UserClose() {
  if (!IsOpen()) return false;
  OnCommand(IDCANCEL);
  return true;
}

}  // namespace dlg
