// The Dialog class, the base of every dialog: it builds its controls from its
// template, keeps their state, routes commands and notifications to the
// program's handlers, and takes what a person does from the backend.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialog/dialog_control.h"
#include "platform/dialog/dialog_data_exchange.h"
#include "platform/dialog/dialog_ids.h"
#include "platform/dialog/dialog_keys.h"
#include "platform/dialog/dialog_template.h"
#include "platform/dialog/list_ctrl.h"
#include "platform/dialog/window_placement.h"

namespace dlg {

class WindowPeer;
class Host;

class Dialog {
 public:
  explicit Dialog(Template tpl);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally through the current host and returns the value
  // given to EndDialog. Each run starts from fresh controls built from the
  // template; after it returns the controls keep their last state (texts,
  // user-changed flags) until the next run.
  int DoModal();
  void EndDialog(int result);
  bool IsOpen() const { return open_ && !ended_; }
  bool HasEnded() const { return ended_; }
  int Result() const { return result_; }

  const Template& GetTemplate() const { return tpl_; }
  const std::string& Caption() const { return caption_; }
  // The window text. It may carry the modified mark "[*]": the window shows
  // "*" there while marked modified and nothing otherwise; "[*][*]" shows
  // one literal "[*]" (EscapeTitleMark).
  void SetCaption(std::string_view caption);
  void SetModified(bool modified);
  bool IsModified() const { return modified_; }
  std::string ShownCaption() const;  // the title as the window shows it
  static std::string EscapeTitleMark(std::string_view text);  // "[*]" -> "[*][*]"

  // The status bar's fields (Template::StatusBar).
  int StatusFieldCount() const { return static_cast<int>(status_.size()); }
  void SetStatusText(int field, std::string_view text);
  const std::string& StatusText(int field) const;  // empty when there is no such field

  // The menu bar as it stands (the template's, with the program's changes).
  const std::vector<MenuItem>& Menus() const { return menus_; }
  // The menu items that send command `id` (or the submenu `id`) get this
  // text; '&' marks the mnemonic ("&Undo Delete Hammer B-1").
  void SetMenuText(int id, std::string_view markedText);
  std::string MenuText(int id) const;  // the first such item's text, "" when none
  // Replaces the items of submenu `id`.
  void SetMenuItems(int submenuId, std::vector<MenuItem> items);
  // The item at a path of shown texts ({"File", "Open Recent"}); null when none.
  const MenuItem* FindMenuItem(const std::vector<std::string>& path) const;
  // A command the menus can send now: present, enabled, in enabled submenus.
  bool MenuCanSend(int id) const;

  // Controls by id (an unknown id is a programming error and aborts).
  Control& Item(int id);
  const Control& Item(int id) const;
  bool HasItem(int id) const;
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  ListCtrl& List(int id);

  std::string ItemText(int id) const { return Item(id).Text(); }
  void SetItemText(int id, std::string_view text) { Item(id).SetText(text); }
  int GetCheck(int id) const { return Item(id).Check(); }
  void SetCheck(int id, int check) { Item(id).SetCheck(check); }
  void CheckRadio(int firstId, int lastId, int checkId);
  void EnableItem(int id, bool enable) { Item(id).Enable(enable); }
  bool IsItemEnabled(int id) const { return Item(id).Enabled(); }
  void ShowItem(int id, bool show) { Item(id).Show(show); }
  bool IsItemVisible(int id) const;  // shown, and in a shown group box
  int AddEntry(int id, std::string_view text) { return Item(id).AddEntry(text); }
  void ClearEntries(int id) { Item(id).ClearEntries(); }
  int GetSelection(int id) const { return Item(id).Selection(); }
  void SetSelection(int id, int index) { Item(id).SetSelection(index); }
  bool IsUserChanged(int id) const { return Item(id).UserChanged(); }

  void SetFocusTo(int id);          // also notifies SetFocus / KillFocus
  int FocusId() const { return focus_; }
  // Tab moves through these, in template order: every enabled control that
  // takes the focus, except that a radio group is one stop (its checked
  // button; each of its buttons while none is checked).
  bool IsTabStop(int id) const;

  // Members <-> controls; false when a field did not validate.
  bool UpdateData(bool save = true);
  // True when the field holds something other than blanks; otherwise shows
  // the message as a failed exchange does and puts the focus on the field.
  bool RequireText(int id, std::string_view message);

  int MessageBox(std::string_view text, std::string_view caption, unsigned style);

  // Commands (ids sent by buttons, shortcuts and menu items). A command is
  // enabled unless the program disabled it or its button (a control with the
  // same id) is disabled; EnableCommand also enables or disables that button.
  // A disabled command's shortcuts and menu items do nothing.
  void EnableCommand(int id, bool enable);
  bool IsCommandEnabled(int id) const;

  WindowPlacement GetPlacement() const;     // the real window's, when there is one
  void SetPlacement(const WindowPlacement& wp);
  const WindowPlacement& StoredPlacement() const { return placement_; }  // last set or moved
  void SetIcon(const Icon& icon);
  const Icon& GetIcon() const { return icon_; }

  // ---- What a person does. Backends and the test host call these. ----
  // Each refuses (returns false) input that a person could not give: to a
  // disabled control, a control of the wrong kind, or a dialog that has ended.
  bool UserType(int id, std::string_view shownText);  // the field now shows this text
  bool UserClick(int id);                    // push button, check box, radio button
  bool UserChoose(int id, int index);        // drop-down entry (the chosen one: nothing happens)
  bool UserFocus(int id);                    // click into, or tab to, a control
  // To the focused control, then the dialog. In a radio group the arrow keys
  // move the choice to the next (Down, Right) or previous (Up, Left) button of
  // the group, round at its ends, as a click on it would.
  bool UserKey(Key key);
  bool UserMnemonic(char letter);            // Alt+letter: clicks the enabled button with that mnemonic
  // A key with modifiers. A shortcut of the window takes it (see
  // UserShortcut); else a plain key goes on as UserKey, Alt+letter as
  // UserMnemonic. False when nothing took it.
  bool UserPress(const KeyChord& keys);
  // The shortcut part only: true when a shortcut took the chord (its command
  // sent, or nothing done while the command is disabled). The focused control
  // keeps the keys it needs: a field its editing keys (letters, Delete,
  // Backspace, arrows, Home, End, Shift+Insert, Ctrl+A/C/V/X/Z/Y,
  // Ctrl+Shift+Z, Ctrl with arrows, Home, End, Delete, Backspace); a list or
  // drop-down its plain moving keys and letters; a button Space. A shortcut
  // of the focused control itself comes first.
  bool UserShortcut(const KeyChord& keys);
  // A menu item chosen: sends its command. Refused when no menu item sends
  // it or it or its submenu is disabled.
  bool UserMenu(int id);
  // Files dropped on a window that accepts them: notifies DropFiles (id
  // kNoId) with DroppedFiles() set to their absolute paths, in order.
  bool UserDropFiles(const std::vector<std::string>& paths);
  const std::vector<std::string>& DroppedFiles() const { return dropped_; }
  // row: view position; -1: empty space. `mods`: kShift extends and kCtrl
  // toggles in a list that selects several rows.
  bool UserListClick(int id, int row, int col = 0, unsigned mods = 0);
  bool UserListDoubleClick(int id, int row, int col = 0);
  bool UserHeaderClick(int id, int col);     // a list's column header (when it takes clicks)
  bool UserHeaderMenu(int id, int col);      // a right-click on a list's header (when it offers a menu)
  bool UserMoveColumn(int id, int from, int to);  // a header dragged from column `from` to `to`
  bool UserClose();                          // the window's close box
  void UserMoved(const WindowPlacement& wp); // headless: the user moved the window

  // ---- Backend side. ----
  // A host's RunModal calls HostBegin with its window (null: none); when that
  // returns false the dialog already ended during its initialisation. When
  // the run is over the host calls HostEnd, which runs the destroy hook while
  // the window still exists and then detaches it.
  bool HostBegin(WindowPeer* peer);
  void HostEnd();
  WindowPeer* Peer() const { return peer_; }
  int DefaultButton() const;  // id of the enabled default push button, or 0

  // Applies a text limit to a user's edit: the inserted part of `edited` is
  // cut (never inside a character) so the result fits `limit` bytes.
  static std::string LimitEdit(std::string_view before, std::string_view edited, int limit);

 protected:
  // Fills the controls from the members (UpdateData(false)). Return true to
  // let the framework focus the first control, false when you set the focus.
  virtual bool OnInitDialog();
  virtual void OnOK();      // UpdateData(true), then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  // Routes a command: a mapped handler, else IDOK -> OnOK, IDCANCEL -> OnCancel.
  virtual void OnCommand(int id);
  virtual void OnNotify(int id, Notify code);  // runs a mapped handler
  virtual void DoDataExchange(DataExchange& dx);
  virtual void OnDestroy();  // the window is going; placement is still readable

  void MapCommand(int id, std::function<void()> handler);
  void MapNotify(int id, Notify code, std::function<void()> handler);

 private:
  friend class Control;
  friend class ListCtrl;
  friend class DataExchange;
  void Build();
  void MoveFocus(int id, bool byUser);
  void Mirror(int id, Change what, int row = -1);
  void Notified(int id, Notify code);
  bool Usable(int id, Kind kind) const;
  void ListMove(Control& c, int row);
  // Shift with a moving key, Ctrl+A, in a list that selects several rows.
  bool ListSelectKeys(Control& c, const KeyChord& keys);
  std::vector<Control*> RadioGroupOf(Control& radio);
  bool RadioStep(Control& radio, int step);
  bool ControlNeeds(const Control& c, const KeyChord& keys) const;
  // Menus and status bar from the template; `mnemonics` are the buttons'
  // (folded), which the menu bar's must not repeat.
  void BuildChrome(const std::string& mnemonics);

  Template tpl_;
  std::string caption_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<int, Control*> byId_;
  std::map<int, std::function<void()>> commands_;
  std::map<std::pair<int, int>, std::function<void()>> notifies_;
  std::map<int, bool> commandOff_;  // commands the program disabled
  std::vector<MenuItem> menus_;
  std::vector<std::string> status_;
  bool modified_ = false;
  std::vector<std::string> dropped_;
  WindowPeer* peer_ = nullptr;
  WindowPlacement placement_;
  bool placementSet_ = false;
  Icon icon_;
  int focus_ = kNoId;
  int result_ = 0;
  bool open_ = false, ended_ = false;
};

}  // namespace dlg
