// The dialog framework's core: templates, controls, dialogs, user input and
// placement memory (the list control is in list_ctrl.cpp, data exchange in
// dialog_data_exchange.cpp). It stays one file because the dialog and its
// user-input handling share every private rule of focus, enabling and
// default buttons.
#include "platform/dialog/dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog_host.h"
#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/dialog_text.h"

namespace dlg {

namespace detail {

// Wrong use of the framework, such as a reused id or an unknown control, prints the reason and
// ends the program rather than going on.
void Misuse(const std::string& what) {
  std::fprintf(stderr, "dialog framework: %s\n", what.c_str());
  std::abort();
}

}  // namespace detail

namespace {

using detail::Misuse;

// Mnemonic letters are compared with ASCII A-Z folded to lower case, so '&A' and '&a' count as the
// same key.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Static labels and group boxes never take the focus or count as tab stops.
bool Focusable(Kind k) {
  return k == Kind::Edit || k == Kind::DropDown || k == Kind::ListView || k == Kind::PushButton ||
         k == Kind::CheckBox || k == Kind::RadioButton;
}

// A function-local static, so the icon exists on first use whatever the order of static
// initialisation.
Icon& AppIcon() {
  static Icon icon;
  return icon;
}

}  // namespace

// ---- Templates ----

static ControlTemplate Make(int id, Kind kind, std::string label) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.label = std::move(label);
  return c;
}

// A label without an id gets kNoId; it is never entered in byId_, so Item cannot reach it.
ControlTemplate Label(std::string text) { return Make(kNoId, Kind::Static, std::move(text)); }
ControlTemplate Label(int id, std::string text) { return Make(id, Kind::Static, std::move(text)); }
ControlTemplate GroupBox(int id, std::string caption) {
  return Make(id, Kind::GroupBox, std::move(caption));
}
// A button's text: the '&' before its mnemonic goes, "&&" becomes '&'.
static ControlTemplate MakeButton(int id, Kind kind, std::string marked) {
  // SplitMnemonic fills the shown label and the mnemonic's index into it.
  ControlTemplate c = Make(id, kind, {});
  SplitMnemonic(marked, c.label, c.mnemonic);
  return c;
}

ControlTemplate Button(int id, std::string text) { return MakeButton(id, Kind::PushButton, std::move(text)); }
ControlTemplate CheckBox(int id, std::string text) { return MakeButton(id, Kind::CheckBox, std::move(text)); }
ControlTemplate RadioButton(int id, std::string text) {
  return MakeButton(id, Kind::RadioButton, std::move(text));
}
ControlTemplate Edit(int id, std::string label) { return Make(id, Kind::Edit, std::move(label)); }
ControlTemplate DropDown(int id, std::string label) {
  return Make(id, Kind::DropDown, std::move(label));
}
ControlTemplate ListView(int id) {
  ControlTemplate c = Make(id, Kind::ListView, {});
  c.stretch = true;
  return c;
}

// An explicit name wins; otherwise the label without trailing colons and spaces, so "Caliber: "
// gives "Caliber".
std::string ControlTemplate::FieldName() const {
  if (!name.empty()) return name;
  std::string n = label;
  while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
  return n;
}

Template::Template(std::string cap, int w, int h)
    : caption(std::move(cap)), widthDu(w), heightDu(h) {}

void SetApplicationIcon(const Icon& icon) { AppIcon() = icon; }
const Icon& ApplicationIcon() { return AppIcon(); }

// ---- Control ----

Control::Control(Dialog& owner, const ControlTemplate& tpl) : owner_(owner), tpl_(tpl) {
  // Text-entry and list controls start empty: their label is a caption, not their content.
  if (tpl.kind != Kind::Edit && tpl.kind != Kind::DropDown && tpl.kind != Kind::ListView)
    text_ = tpl.label;
  limit_ = tpl.textLimit;
  enabled_ = !tpl.disabled;
  shown_ = !tpl.hidden;
  if (tpl.kind == Kind::ListView) list_ = std::make_unique<ListCtrl>(*this);
}

Control::~Control() = default;

void Control::Mirror(Change what, int row) { owner_.Mirror(tpl_.id, what, row); }

void Control::SetText(std::string_view text) {
  text_.assign(text);
  // Text set by the program counts as not typed by the user and drops any filled state.
  userChanged_ = false;
  filled_.reset();
  Mirror(Change::Text);
}

void Control::SetTextLimit(int bytes) {
  // A negative limit becomes 0, which LimitEdit treats as no limit.
  limit_ = bytes < 0 ? 0 : bytes;
  Mirror(Change::Text);
}

void Control::SetCheck(int check) {
  // Any non-zero check counts as 1, and only a real change is mirrored to the window.
  int c = check != 0 ? 1 : 0;
  if (c == check_) return;
  check_ = c;
  Mirror(Change::Check);
}

int Control::AddEntry(std::string_view text) {
  entries_.emplace_back(text);
  Mirror(Change::Entries);
  return EntryCount() - 1;
}

void Control::ClearEntries() {
  entries_.clear();
  // Clearing the entries also clears the selection, since no index stays valid.
  sel_ = -1;
  Mirror(Change::Entries);
}

const std::string& Control::Entry(int index) const { return entries_.at(index); }

void Control::SetSelection(int index) {
  // An index out of range means no selection (-1) rather than an error.
  int s = (index >= 0 && index < EntryCount()) ? index : -1;
  sel_ = s;
  Mirror(Change::Selection);
}

int Control::FindEntry(std::string_view text) const {
  // An exact byte comparison; the first matching entry wins.
  for (int i = 0; i < EntryCount(); ++i)
    if (entries_[i] == text) return i;
  return -1;
}

void Control::Enable(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  Mirror(Change::Enabled);
  // A disabled control cannot keep the keyboard focus: it moves on.
  if (!enable && owner_.FocusId() == tpl_.id && tpl_.id != kNoId) owner_.UserKey(Key::Tab);
}

void Control::Show(bool show) {
  if (shown_ == show) return;
  shown_ = show;
  Mirror(Change::Visible);
  // The focus cannot stay on a control that went out of sight.
  const int f = owner_.FocusId();
  // Checks the focused control, not only this one: hiding a group box also hides the controls
  // inside it.
  if (!show && f != kNoId && !owner_.IsItemVisible(f)) owner_.UserKey(Key::Tab);
}

void Control::SetCompletions(std::vector<std::string> texts) {
  completions_ = std::move(texts);
  Mirror(Change::Completions);
}

// ---- Dialog ----

Dialog::Dialog(Template tpl) : tpl_(std::move(tpl)) { Build(); }

Dialog::~Dialog() = default;

void Dialog::Build() {
  // Rebuilds every control from the template, both at construction and at each DoModal, so each
  // run starts from the template's texts, checks and states.
  controls_.clear();
  byId_.clear();
  std::string mnemonics;
  for (const auto& ct : tpl_.controls) {
    // Ids must be unique; any number of kNoId controls may appear.
    if (ct.id != kNoId && byId_.count(ct.id))
      Misuse("dialog '" + tpl_.caption + "': id " + std::to_string(ct.id) + " used twice");
    if (ct.mnemonic >= 0) {
      const char m = FoldAscii(ct.label.at(static_cast<size_t>(ct.mnemonic)));
      if (mnemonics.find(m) != std::string::npos)
        Misuse("dialog '" + tpl_.caption + "': mnemonic '" + std::string(1, m) + "' used twice");
      mnemonics += m;
    }
    controls_.push_back(std::make_unique<Control>(*this, ct));
    if (ct.id != kNoId) byId_[ct.id] = controls_.back().get();
  }
  // A second pass, so a control may name a group box that comes after it in the template.
  for (const auto& ct : tpl_.controls) {
    if (ct.group == kTopLevel || ct.group == kFooter) continue;
    auto it = byId_.find(ct.group);
    if (it == byId_.end() || it->second->GetKind() != Kind::GroupBox)
      Misuse("dialog '" + tpl_.caption + "': control " + std::to_string(ct.id) +
             " is in group " + std::to_string(ct.group) + ", which is no group box");
    if (ct.kind == Kind::GroupBox)
      Misuse("dialog '" + tpl_.caption + "': group boxes do not nest");
  }
  caption_ = tpl_.caption;
  focus_ = kNoId;
  BuildChrome(mnemonics);
}

int Dialog::DoModal() {
  // Order of a run: rebuild, mark open, push onto the open-dialog stack, let the host run the
  // loop, then remove it and drop the window peer.
  Build();
  open_ = true;
  ended_ = false;
  result_ = 0;
  auto& stack = const_cast<std::vector<Dialog*>&>(OpenDialogs());
  stack.push_back(this);
  int r = CurrentHost().RunModal(*this);
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  open_ = false;
  peer_ = nullptr;
  return r;
}

// A later call still records its result but does not end the peer a second time.
void Dialog::EndDialog(int result) {
  result_ = result;
  if (ended_) return;
  ended_ = true;
  if (peer_) peer_->EndModal(result);
}

// If OnInitDialog ends the dialog, the host is told not to show it. Otherwise the default focus
// goes to the first focusable, enabled, visible control in template order.
bool Dialog::HostBegin(WindowPeer* peer) {
  peer_ = peer;
  bool defaultFocus = OnInitDialog();
  if (ended_) return false;
  if (defaultFocus) {
    for (const auto& c : controls_) {
      if (Focusable(c->GetKind()) && c->Enabled() && c->Id() != kNoId && IsItemVisible(c->Id())) {
        SetFocusTo(c->Id());
        break;
      }
    }
  }
  return !ended_;
}

void Dialog::HostEnd() {
  OnDestroy();
  peer_ = nullptr;
}

void Dialog::SetCaption(std::string_view caption) {
  caption_.assign(caption);
  Mirror(kNoId, Change::Caption);
}

// An unknown id aborts through Misuse, so callers never get a null control back.
Control& Dialog::Item(int id) {
  auto it = byId_.find(id);
  if (it == byId_.end())
    Misuse("dialog '" + tpl_.caption + "': no control with id " + std::to_string(id));
  return *it->second;
}

// Shares the lookup of the non-const version; nothing is changed.
const Control& Dialog::Item(int id) const { return const_cast<Dialog*>(this)->Item(id); }

bool Dialog::HasItem(int id) const { return byId_.count(id) != 0; }

ListCtrl& Dialog::List(int id) {
  Control& c = Item(id);
  if (!c.List()) Misuse("dialog '" + tpl_.caption + "': control " + std::to_string(id) +
                        " is not a list view");
  return *c.List();
}

// Ids in the range that have no control are skipped; only checkId ends up checked.
void Dialog::CheckRadio(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id)
    if (HasItem(id)) Item(id).SetCheck(id == checkId ? 1 : 0);
}

void Dialog::SetFocusTo(int id) { MoveFocus(id, false); }

// Item checks the id first, so an unknown id aborts before the focus moves. KillFocus goes to the
// old control first, and SetFocus is sent only if that handler left the focus on the new one.
void Dialog::MoveFocus(int id, bool byUser) {
  if (id != kNoId) Item(id);
  if (id == focus_) return;
  int old = focus_;
  focus_ = id;
  Mirror(id, Change::Focus, byUser ? 1 : 0);
  if (old != kNoId) Notified(old, Notify::KillFocus);
  if (id != kNoId && focus_ == id) Notified(id, Notify::SetFocus);
}

// Returns false when DataExchange reports a failure, so a caller such as OnOK can keep the dialog
// open.
bool Dialog::UpdateData(bool save) {
  DataExchange dx(*this, save);
  DoDataExchange(dx);
  return !dx.Failed();
}

int Dialog::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
  return dlg::MessageBox(this, text, caption, style);
}

// While the window exists, its live placement wins over the stored one.
WindowPlacement Dialog::GetPlacement() const {
  WindowPlacement wp;
  if (peer_ && peer_->ReadPlacement(wp)) return wp;
  return placement_;
}

void Dialog::SetPlacement(const WindowPlacement& wp) {
  placement_ = wp;
  placementSet_ = true;
  Mirror(kNoId, Change::Placement);
}

// Only stores the placement: the window is already there, so nothing is mirrored back.
void Dialog::UserMoved(const WindowPlacement& wp) { placement_ = wp; }

void Dialog::SetIcon(const Icon& icon) {
  icon_ = icon;
  Mirror(kNoId, Change::Icon);
}

// The first push button marked default; 0 means there is none.
int Dialog::DefaultButton() const {
  for (const auto& c : controls_)
    if (c->GetKind() == Kind::PushButton && c->Tpl().defaultButton) return c->Id();
  return 0;
}

void Dialog::Mirror(int id, Change what, int row) {
  if (peer_) peer_->Mirror(id, what, row);
}

// Handlers run only while the dialog is open and not yet ended, so nothing fires during build or
// after EndDialog.
void Dialog::Notified(int id, Notify code) {
  if (open_ && !ended_) OnNotify(id, code);
}

// The default fills the controls from the data and asks for the default focus.
bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

// Any character other than ASCII whitespace passes. Otherwise the user sees the message, the focus
// goes to the control, and the caller gets false.
bool Dialog::RequireText(int id, std::string_view message) {
  for (char c : Item(id).Text()) {
    if (!(c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')) return true;
  }
  MessageBox(message, Caption(), MB_OK | MB_ICONEXCLAMATION);
  SetFocusTo(id);
  return false;
}

// OnOK ends the dialog only if reading the controls succeeded.
void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

// A mapped handler replaces the built-in OK and Cancel behaviour. It is copied before the call, so
// it can remap or remove itself while it runs.
void Dialog::OnCommand(int id) {
  auto it = commands_.find(id);
  if (it != commands_.end()) {
    auto handler = it->second;
    handler();
    return;
  }
  if (id == IDOK) OnOK();
  else if (id == IDCANCEL) OnCancel();
}

void Dialog::OnNotify(int id, Notify code) {
  // The handler is copied for the same reason as in OnCommand.
  auto it = notifies_.find({id, static_cast<int>(code)});
  if (it != notifies_.end()) {
    auto handler = it->second;
    handler();
  }
}

void Dialog::DoDataExchange(DataExchange&) {}
void Dialog::OnDestroy() {}

void Dialog::MapCommand(int id, std::function<void()> handler) {
  commands_[id] = std::move(handler);
}

void Dialog::MapNotify(int id, Notify code, std::function<void()> handler) {
  notifies_[{id, static_cast<int>(code)}] = std::move(handler);
}

// ---- User input ----

bool Dialog::Usable(int id, Kind kind) const {
  if (!IsOpen() || !HasItem(id)) return false;
  const Control& c = Item(id);
  return c.GetKind() == kind && c.Enabled() && IsItemVisible(id);
}

// A control in a group is visible only while its group box is shown; top-level and footer controls
// depend on their own flag alone.
bool Dialog::IsItemVisible(int id) const {
  const Control& c = Item(id);
  if (!c.Shown()) return false;
  const int g = c.Tpl().group;
  return g == kTopLevel || g == kFooter || !HasItem(g) || Item(g).Shown();
}

// Keeps the text the user left unchanged and cuts only the inserted part to fit the byte limit.
// Example: before "abc", edited "abXYZc", limit 4. The common prefix "ab" is 2 bytes and the
// suffix "c" is 1, so "XYZ" was inserted with a budget of 1. Only "X" stays, giving "abXc".
std::string Dialog::LimitEdit(std::string_view before, std::string_view edited, int limit) {
  if (limit <= 0 || edited.size() <= static_cast<size_t>(limit)) return std::string(edited);
  auto cont = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  size_t maxCommon = std::min(before.size(), edited.size());
  size_t prefix = 0;
  while (prefix < maxCommon && before[prefix] == edited[prefix]) ++prefix;
  while (prefix > 0 && prefix < edited.size() && cont(edited[prefix])) --prefix;
  size_t suffix = 0;
  // The suffix is bounded by maxCommon - prefix, so prefix and suffix never overlap in either
  // text.
  while (suffix < maxCommon - prefix &&
         before[before.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && cont(edited[edited.size() - suffix])) --suffix;
  std::string_view inserted = edited.substr(prefix, edited.size() - prefix - suffix);
  long budget = static_cast<long>(limit) - static_cast<long>(prefix + suffix);
  std::string_view kept = budget > 0 ? Utf8Prefix(inserted, static_cast<size_t>(budget))
                                     : std::string_view();
  std::string out(edited.substr(0, prefix));
  out.append(kept);
  out.append(edited.substr(edited.size() - suffix));
  return out;
}

bool Dialog::UserFocus(int id) {
  if (!IsOpen() || !HasItem(id)) return false;
  Control& c = Item(id);
  if (!Focusable(c.GetKind()) || !c.Enabled() || !IsItemVisible(id)) return false;
  MoveFocus(id, true);
  return true;
}

// Focusing can run handlers that close the dialog, hence the second IsOpen check. A limited result
// equal to the stored text sends no Change notification.
bool Dialog::UserType(int id, std::string_view shownText) {
  if (!Usable(id, Kind::Edit)) return false;
  if (focus_ != id && !UserFocus(id)) return false;
  if (!IsOpen()) return false;
  Control& c = Item(id);
  std::string next = LimitEdit(ShownUtf8(c.text_), shownText, c.limit_);
  if (next == c.text_) {
    c.Mirror(Change::Text);  // the window may show a cut text: show ours again
    return true;
  }
  c.text_ = std::move(next);
  c.userChanged_ = true;
  c.filled_.reset();
  c.Mirror(Change::Text);
  Notified(id, Notify::Change);
  return true;
}

// A check box toggles and a radio button checks itself and clears the rest of its group, both
// before OnCommand. If focusing fails or closes the dialog, the return value tells whether it is
// still open.
bool Dialog::UserClick(int id) {
  if (!IsOpen() || !HasItem(id)) return false;
  Control& c = Item(id);
  Kind k = c.GetKind();
  if (!c.Enabled() || !IsItemVisible(id) || (k != Kind::PushButton && k != Kind::CheckBox && k != Kind::RadioButton))
    return false;
  if (!UserFocus(id) || !IsOpen()) return IsOpen();
  if (k == Kind::CheckBox) {
    c.SetCheck(c.Check() ? 0 : 1);
  } else if (k == Kind::RadioButton) {
    for (Control* r : RadioGroupOf(c)) r->SetCheck(r == &c ? 1 : 0);
  }
  OnCommand(id);
  return true;
}

// Choosing the entry already selected is accepted without a SelChange.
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

// The target is a view position: it is clamped to the rows shown, then turned into a model row
// before it is selected.
void Dialog::ListMove(Control& c, int target) {
  ListCtrl& l = *c.List();
  int n = l.ViewCount();
  if (n == 0) return;
  target = l.ModelRow(std::clamp(target, 0, n - 1));  // a view position
  bool changed = l.GetSelected() != target;
  l.SelectRow(target);
  if (changed) Notified(c.Id(), Notify::SelChange);
}

// Shortcuts are tried first, with BackTab looked up as Shift+Tab.
bool Dialog::UserKey(Key key) {
  if (!IsOpen()) return false;
  if (UserShortcut(key == Key::BackTab ? KeyChord{Key::Tab, 0, kShift} : KeyChord{key, 0, 0})) return true;
  Control* f = focus_ != kNoId ? &Item(focus_) : nullptr;
  switch (key) {
    // Enter presses the focused enabled push button. Otherwise it presses the default button, and
    // a disabled default button swallows the key. With no default button it sends IDOK.
    case Key::Enter: {
      if (f && f->GetKind() == Kind::PushButton && f->Enabled()) {
        OnCommand(f->Id());
        return true;
      }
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
      int n = static_cast<int>(controls_.size());
      int at = -1;
      for (int i = 0; i < n; ++i)
        if (controls_[i]->Id() == focus_ && focus_ != kNoId) at = i;
      int step = key == Key::Tab ? 1 : -1;
      for (int k = 1; k <= n; ++k) {
        // The +2n keeps the sum positive before %. With n = 5 and at = 3, Tab tries 4, then 0.
        // With no focus, Tab starts from -1 and tries 0 first, while BackTab starts from 0 and
        // tries 4 first.
        int i = ((at < 0 ? (step > 0 ? -1 : 0) : at) + step * k + n * 2) % n;
        Control& c = *controls_[i];
        if (IsTabStop(c.Id())) {
          if (c.Id() != focus_) SetFocusTo(c.Id());
          return true;
        }
      }
      // If no tab stop was found and the focused control can no longer hold the focus, the focus
      // is cleared.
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
      // Up and Down move radio buttons; on any other control they fall through to the list and
      // drop-down handling.
      [[fallthrough]];
    case Key::PageUp:
    case Key::PageDown:
    case Key::Home:
    case Key::End: {
      if (!f || !f->Enabled()) return false;
      if (f->GetKind() == Kind::ListView) {
        ListCtrl& l = *f->List();
        int n = l.ViewCount(), cur = l.ViewRow(l.GetFocused() >= 0 ? l.GetFocused() : l.GetSelected());
        // A page is one row less than the rows that fit, and at least one row.
        int page = std::max(1, l.CountPerPage() - 1);
        int t = cur;
        // With no current row, every key except End goes to the first row; ListMove clamps the
        // rest.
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
        int n = f->EntryCount(), cur = f->Selection();
        if (n == 0) return true;
        int t = cur;
        // In a drop-down, PageUp and PageDown move by one entry only, and the selection stays
        // within the entries.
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

bool Dialog::IsTabStop(int id) const {
  if (id == kNoId || !HasItem(id)) return false;
  const Control& c = Item(id);
  if (!Focusable(c.GetKind()) || !c.Enabled() || !IsItemVisible(id)) return false;
  // An unchecked radio button is a stop only while no enabled button of its group is checked.
  if (c.GetKind() != Kind::RadioButton || c.Check()) return true;
  // A radio group is one stop: its checked button, or each while none is.
  for (const Control* r : const_cast<Dialog*>(this)->RadioGroupOf(const_cast<Control&>(c)))
    if (r->Check() && r->Enabled()) return false;
  return true;
}

// The radio control must be in controls_. The group reaches back to a groupStart or a non-radio
// control, then forward until a non-radio control or the next groupStart.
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

bool Dialog::RadioStep(Control& radio, int step) {
  const std::vector<Control*> group = RadioGroupOf(radio);
  const int n = static_cast<int>(group.size());
  const int at = static_cast<int>(std::find(group.begin(), group.end(), &radio) - group.begin());
  // The next enabled button that way; disabled ones are stepped over.
  for (int k = 1; k < n; ++k) {
    // Wraps around in both directions, so Left on the first button goes to the last enabled one.
    Control* next = group[static_cast<size_t>(((at + step * k) % n + n) % n)];
    if (next->Enabled() && next->Id() != kNoId) return UserClick(next->Id());
  }
  // With no other enabled button the key is still used up.
  return true;
}

bool Dialog::UserMnemonic(char letter) {
  if (!IsOpen()) return false;
  for (const auto& c : controls_) {
    const ControlTemplate& t = c->Tpl();
    // The first control with the letter decides; if it is disabled or hidden the key does nothing,
    // and no other control is tried.
    if (t.mnemonic < 0 || FoldAscii(t.label[static_cast<size_t>(t.mnemonic)]) != FoldAscii(letter)) continue;
    if (!c->Enabled() || c->Id() == kNoId || !IsItemVisible(c->Id())) return false;
    return UserClick(c->Id());
  }
  return false;
}

bool Dialog::UserListClick(int id, int row, int col) {
  if (!Usable(id, Kind::ListView)) return false;
  if (focus_ != id && (!UserFocus(id) || !IsOpen())) return IsOpen();
  Control& c = Item(id);
  ListCtrl& l = *c.List();
  // A click hits a row in column 0, or in any column when the list takes clicks anywhere on a row;
  // a miss clears the selection.
  bool hit = row >= 0 && row < l.ViewCount() &&
             (col == 0 || (l.WholeRowHits() && col > 0 && col < l.ColumnCount()));
  row = l.ModelRow(row);
  int before = l.GetSelected();
  if (hit) {
    l.SelectRow(row);
  } else {
    l.SetItemState(-1, 0, ListCtrl::kSelected);
  }
  // SelChange comes before Click, and Click is sent only if the SelChange handler left the dialog
  // open.
  if (l.GetSelected() != before) Notified(id, Notify::SelChange);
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
  // Unlike a single click, a double click that misses keeps the selection.
  if (hit && l.GetSelected() != row) {
    l.SelectRow(row);
    Notified(id, Notify::SelChange);
  }
  if (IsOpen()) Notified(id, Notify::DoubleClick);
  return true;
}

// Closing the window is handled as Cancel, so a mapped IDCANCEL handler sees it too.
bool Dialog::UserClose() {
  if (!IsOpen()) return false;
  OnCommand(IDCANCEL);
  return true;
}

// ---- Placement memory ----

std::vector<Rect> ScreenAreas() { return CurrentHost().ScreenAreas(); }

// A rectangle whose top strip lies on a screen over at least grip pixels of width is kept as it
// is. Otherwise it moves onto the screen it covers most, or the nearest one, and shrinks to that
// screen. Example: r = {-500,100,-100,400} and one screen {0,0,1920,1080}. The overlap is -100, so
// the screen is only nearest. x = clamp(-500, 0, 1520) = 0, giving {0,100,400,400}.
Rect FitOntoScreens(const Rect& r, const std::vector<Rect>& screens) {
  // With no screens, or a rectangle of no size, there is nothing to fit.
  if (screens.empty() || r.Width() <= 0 || r.Height() <= 0) return r;
  // What must be on a screen to grab the window: its top strip, as high as a
  // title bar, over 64 pixels of its width.
  const int grip = std::min(64, r.Width()), strip = std::min(30, r.Height());
  // The screen it covers most, else the one nearest to it.
  long long bestArea = 0, bestDistance = -1;
  const Rect* nearest = nullptr;
  for (const Rect& s : screens) {
    const int overlap = std::min(r.right, s.right) - std::max(r.left, s.left);
    if (r.top >= s.top && r.top + strip <= s.bottom && overlap >= grip) return r;
    const long long high = std::min(r.bottom, s.bottom) - std::max(r.top, s.top);
    const long long area = overlap > 0 && high > 0 ? overlap * high : 0;
    const long long dx = std::max({0, s.left - r.right, r.left - s.right});
    const long long dy = std::max({0, s.top - r.bottom, r.top - s.bottom});
    const long long distance = dx * dx + dy * dy;
    if (area > bestArea || (bestArea == 0 && area == 0 && (bestDistance < 0 || distance < bestDistance))) {
      bestArea = area;
      bestDistance = distance;
      nearest = &s;
    }
  }
  const Rect& s = *nearest;
  const int w = std::min(r.Width(), s.Width()), h = std::min(r.Height(), s.Height());
  const int x = std::clamp(r.left, s.left, s.right - w), y = std::clamp(r.top, s.top, s.bottom - h);
  return Rect{x, y, x + w, y + h};
}

// The first opening keeps the host's default placement. Later ones reuse the saved placement,
// fitted onto the screens present now.
void PlacementMemory::Restore(Dialog& dlg) {
  if (!first_) {
    WindowPlacement wp = saved_;
    wp.normal = FitOntoScreens(wp.normal, ScreenAreas());
    dlg.SetPlacement(wp);
  }
  first_ = false;
}

// Saves the live placement while the window still exists.
void PlacementMemory::Save(const Dialog& dlg) { saved_ = dlg.GetPlacement(); }

}  // namespace dlg
