// The Dialog class: its controls built from the template, the modal run,
// focus, commands and notifications (what a person does is in
// dialog_input.cpp, the menus and status bar in dialog_chrome.cpp, keys and
// shortcuts in dialog_keys.cpp, data exchange in dialog_data_exchange.cpp).
#include "platform/dialog/dialog_base.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog/dialog_host.h"
#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/dialog_text.h"

namespace dlg {

namespace detail {

// Reports a programming error on stderr and aborts instead of letting the dialog run in an
// inconsistent state.
void Misuse(const std::string& what) {
  std::fprintf(stderr, "dialog framework: %s\n", what.c_str());
  std::abort();
}

}  // namespace detail

using detail::Focusable;
using detail::FoldAscii;
using detail::Misuse;

Dialog::Dialog(Template tpl) : tpl_(std::move(tpl)) { Build(); }

Dialog::~Dialog() = default;

// Rebuilds every control from the template. Ids and mnemonics must be unique, with letters folded,
// so '&Name' and '&next' collide. Controls with kNoId are not indexed and may repeat.
void Dialog::Build() {
  controls_.clear();
  byId_.clear();
  std::string mnemonics;
  for (const auto& ct : tpl_.controls) {
    if (ct.id != kNoId && byId_.count(ct.id))
      Misuse("dialog '" + tpl_.caption + "': id " + std::to_string(ct.id) + " used twice");
    if (ct.mnemonic >= 0) {
      // The mnemonic is an index into the label; an index past its end makes at() throw
      // std::out_of_range.
      const char m = FoldAscii(ct.label.at(static_cast<size_t>(ct.mnemonic)));
      if (mnemonics.find(m) != std::string::npos)
        Misuse("dialog '" + tpl_.caption + "': mnemonic '" + std::string(1, m) + "' used twice");
      mnemonics += m;
    }
    // Ownership stays in controls_; byId_ holds only raw pointers into it, so both are cleared
    // together at the top.
    controls_.push_back(std::make_unique<Control>(*this, ct));
    if (ct.id != kNoId) byId_[ct.id] = controls_.back().get();
  }
  // A second pass runs once every id is indexed, so a control may name a group box that comes
  // later in the template.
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
  // The collected button mnemonics go to BuildChrome so that the menu bar's mnemonics do not
  // repeat them.
  BuildChrome(mnemonics);
}

// Each run rebuilds the controls, so nothing from an earlier run's controls carries over. The
// dialog sits on the open-dialogs stack only while the host's RunModal is running.
int Dialog::DoModal() {
  Build();
  open_ = true;
  ended_ = false;
  result_ = 0;
  // OpenDialogs() hands out a const reference, so the stack is cast to be modified here.
  auto& stack = const_cast<std::vector<Dialog*>&>(OpenDialogs());
  stack.push_back(this);
  int r = CurrentHost().RunModal(*this);
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  open_ = false;
  peer_ = nullptr;
  return r;
}

// A later call still overwrites result_, but only the first one asks the peer to end the modal
// loop.
void Dialog::EndDialog(int result) {
  result_ = result;
  if (ended_) return;
  ended_ = true;
  if (peer_) peer_->EndModal(result);
}

// OnInitDialog may end the dialog itself. Otherwise, when it asks for default focus, the first
// focusable, enabled, visible control with an id gets it.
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
  // Checked again because the SetFocus notification raised by SetFocusTo can run a handler that
  // ends the dialog.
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

Control& Dialog::Item(int id) {
  auto it = byId_.find(id);
  if (it == byId_.end())
    Misuse("dialog '" + tpl_.caption + "': no control with id " + std::to_string(id));
  return *it->second;
}

const Control& Dialog::Item(int id) const { return const_cast<Dialog*>(this)->Item(id); }

bool Dialog::HasItem(int id) const { return byId_.count(id) != 0; }

ListCtrl& Dialog::List(int id) {
  Control& c = Item(id);
  if (!c.List()) Misuse("dialog '" + tpl_.caption + "': control " + std::to_string(id) +
                        " is not a list view");
  return *c.List();
}

void Dialog::CheckRadio(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id)
    if (HasItem(id)) Item(id).SetCheck(id == checkId ? 1 : 0);
}

void Dialog::SetFocusTo(int id) { MoveFocus(id, false); }

void Dialog::MoveFocus(int id, bool byUser) {
  // Item() is called only to abort on an unknown id; kNoId clears the focus.
  if (id != kNoId) Item(id);
  if (id == focus_) return;
  int old = focus_;
  focus_ = id;
  Mirror(id, Change::Focus, byUser ? 1 : 0);
  if (old != kNoId) Notified(old, Notify::KillFocus);
  // A KillFocus handler may have moved the focus elsewhere; SetFocus is only sent if the focus is
  // still on `id`.
  if (id != kNoId && focus_ == id) Notified(id, Notify::SetFocus);
}

bool Dialog::UpdateData(bool save) {
  DataExchange dx(*this, save);
  DoDataExchange(dx);
  return !dx.Failed();
}

int Dialog::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
  return dlg::MessageBox(this, text, caption, style);
}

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

void Dialog::UserMoved(const WindowPlacement& wp) { placement_ = wp; }

void Dialog::SetIcon(const Icon& icon) {
  icon_ = icon;
  Mirror(kNoId, Change::Icon);
}

// Returns the first push button marked default in template order, or 0 when there is none.
int Dialog::DefaultButton() const {
  for (const auto& c : controls_)
    if (c->GetKind() == Kind::PushButton && c->Tpl().defaultButton) return c->Id();
  return 0;
}

void Dialog::Mirror(int id, Change what, int row) {
  if (peer_) peer_->Mirror(id, what, row);
}

void Dialog::Notified(int id, Notify code) {
  // Notifications are dropped outside a run and after EndDialog, so state changes made by setup or
  // by a closing handler raise nothing.
  if (open_ && !ended_) OnNotify(id, code);
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool Dialog::RequireText(int id, std::string_view message) {
  // Blank means only space, tab, newline, vertical tab, form feed or carriage return; any other
  // byte counts as text.
  for (char c : Item(id).Text()) {
    if (!(c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')) return true;
  }
  MessageBox(message, Caption(), MB_OK | MB_ICONEXCLAMATION);
  SetFocusTo(id);
  return false;
}

void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnCommand(int id) {
  auto it = commands_.find(id);
  if (it != commands_.end()) {
    // The handler is copied before it runs, so it can remap its own id without destroying the
    // function that is running. A mapped IDOK or IDCANCEL replaces the default OnOK/OnCancel.
    auto handler = it->second;
    handler();
    return;
  }
  if (id == IDOK) OnOK();
  else if (id == IDCANCEL) OnCancel();
}

void Dialog::OnNotify(int id, Notify code) {
  // Handlers are keyed by the (id, code) pair, so one control can have different handlers for
  // different notifications.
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

}  // namespace dlg
