// One control's state; each change is mirrored to the backend through its dialog.
#include "platform/dialog/dialog_control.h"

#include <utility>

#include "platform/dialog/dialog_base.h"
#include "platform/dialog/list_ctrl.h"

namespace dlg {

// Edit fields, drop-downs and list views start with empty text; other kinds show their label. Only
// list views get a ListCtrl.
Control::Control(Dialog& owner, const ControlTemplate& tpl) : owner_(owner), tpl_(tpl) {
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
  userChanged_ = false;
  // Clearing filled_ makes a later real-number save parse this text rather than return the value
  // it was filled with.
  filled_.reset();
  Mirror(Change::Text);
}

void Control::SetTextLimit(int bytes) {
  // A negative limit becomes 0; the change is mirrored as a Text change.
  limit_ = bytes < 0 ? 0 : bytes;
  Mirror(Change::Text);
}

void Control::SetCheck(int check) {
  // Any nonzero value becomes 1, so 2 is stored as 1; an unchanged check sends no mirror.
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
  // The entry indices are gone, so the selection is reset to none.
  sel_ = -1;
  Mirror(Change::Entries);
}

// at() throws on a bad index, unlike SetSelection, which clamps.
const std::string& Control::Entry(int index) const { return entries_.at(index); }

void Control::SetSelection(int index) {
  // An out-of-range index gives -1, and the mirror is sent even when the selection did not change.
  int s = (index >= 0 && index < EntryCount()) ? index : -1;
  sel_ = s;
  Mirror(Change::Selection);
}

int Control::FindEntry(std::string_view text) const {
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
  // The check runs after the change, so hiding a group box that holds the focused control also
  // moves the focus on, as a Tab press would.
  if (!show && f != kNoId && !owner_.IsItemVisible(f)) owner_.UserKey(Key::Tab);
}

void Control::SetCompletions(std::vector<std::string> texts) {
  completions_ = std::move(texts);
  Mirror(Change::Completions);
}

}  // namespace dlg
