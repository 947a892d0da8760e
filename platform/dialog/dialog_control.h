// One control of an open dialog: the state it keeps (text, check, entries
// and selection, enabled, shown, completions) and what changed, for the
// backend that mirrors it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog_template.h"

namespace dlg {

class Dialog;
class ListCtrl;

// What changed, for a backend's mirror. For Focus the row is 1 when the user
// moved the focus, 0 when the program did (a backend then selects a field's
// text, as tabbing into it would).
enum class Change {
  Text, Check, Entries, Selection, Enabled, Focus,
  ListColumns, ListInserted, ListRemoved, ListReset, ListCell, ListState, ListProps, ListScroll,
  Caption, Icon, Placement,
  Modified,      // the title's modified mark
  StatusText,    // row: the status bar field
  MenuText,      // id: the command whose menu items got a new text
  MenuItems,     // id: the submenu whose items were replaced
  CommandState,  // id: a command enabled or disabled (EnableCommand)
  ListView,      // id: the list's view order changed
  ListSort,      // id: the list's header clicks or sort indicator changed
  Visible,       // id: the control was shown or hidden
  Completions,   // id: the field's completions changed
};

class Control {
 public:
  Control(Dialog& owner, const ControlTemplate& tpl);
  ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return tpl_.id; }
  Kind GetKind() const { return tpl_.kind; }
  const ControlTemplate& Tpl() const { return tpl_; }

  // Text of edit fields, statics, buttons and group captions. A text set by the
  // program is never cut to the limit and is not a user change.
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  bool UserChanged() const { return userChanged_; }
  int TextLimit() const { return limit_; }
  void SetTextLimit(int bytes);

  int Check() const { return check_; }  // check boxes and radio buttons: 0 or 1
  void SetCheck(int check);

  // Drop-down lists: entries and the selected index (-1: none).
  int AddEntry(std::string_view text);
  void ClearEntries();
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const std::string& Entry(int index) const;
  const std::vector<std::string>& Entries() const { return entries_; }
  int Selection() const { return sel_; }
  void SetSelection(int index);           // out of range: none
  int FindEntry(std::string_view text) const;  // exact text, -1 when absent

  bool Enabled() const { return enabled_; }
  void Enable(bool enable);

  // Shown or hidden (a panel beside the list). A hidden control, or one in a
  // hidden group box, takes no input and no focus; the focus moves on.
  bool Shown() const { return shown_; }
  void Show(bool show);

  // Edit fields: texts the field offers as the user types (case ignored);
  // the field stays free text.
  void SetCompletions(std::vector<std::string> texts);
  const std::vector<std::string>& Completions() const { return completions_; }

  ListCtrl* List() { return list_.get(); }  // null unless a list view
  const ListCtrl* List() const { return list_.get(); }

 private:
  friend class Dialog;
  friend class DataExchange;
  friend class ListCtrl;
  void Mirror(Change what, int row = -1);
  Dialog& owner_;
  ControlTemplate tpl_;
  std::string text_;
  bool userChanged_ = false;
  int limit_ = 0;
  int check_ = 0;
  std::vector<std::string> entries_;
  int sel_ = -1;
  bool enabled_ = true;
  bool shown_ = true;
  std::vector<std::string> completions_;
  std::optional<double> filled_;  // value a real-number exchange put in (exact)
  std::unique_ptr<ListCtrl> list_;
};

}  // namespace dlg
