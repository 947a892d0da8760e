// The main window both editors share: a list of the open document's records
// with the list commands (new, edit, copy, delete, move up, move down) and
// the document commands (New, Open, Save, Save As, Close), Undo and Redo,
// as buttons and in a menu bar with their shortcuts, Open Recent and About;
// a title with the modified mark and a status bar (list_window_chrome.cpp).
// It is a view of its document (list_document.h), which holds the records,
// the file binding, the modified flag and the undo stack: the window shows
// rows and sends commands by record id. A Find box (and a type drop-down)
// above the list and clicks on its headers filter and sort what the list
// shows, never the records (list_window_view.cpp). It reads and writes the settings
// file, restores the window position, and asks before changes are lost. The
// two windows differ only in their profile (labels, columns, filter,
// settings file) and in the document and edit dialogs they supply through
// the hooks below (see record_list_dlg.h). Tools > Check (F7) shows the
// document's problems in a panel below the list (list_window_check.cpp).
#pragma once
#include <string>
#include <vector>

#include "document/batch_document_kind.h"
#include "document/document_check.h"
#include "document/document_diff.h"
#include "document/list_document.h"
#include "editor_shell/app_instance.h"
#include "editor_shell/columns_dlg.h"
#include "editor_shell/recent_files.h"
#include "editor_shell/record_view_model.h"
#include "editor_shell/row_select_list.h"
#include "editor_shell/save_changes_prompt.h"
#include "editor_shell/window_placement_store.h"
#include "engine/files/document_read_notes.h"
#include "engine/files/document_save.h"
#include "platform/dialog/dialog.h"

struct ListColumnHeading {
  const char* heading;
  dlg::Align align;
  int widthPx;
  // The column's word in the settings' `Columns` list: the key name of the
  // field it shows ("Mass"); null: the heading.
  const char* key = nullptr;
};

// An entry of the type drop-down beside the filter box: its text and the
// record type it shows.
struct ListTypeChoice {
  const char* label;  // "Bomb"
  int type;           // the record's type code
};

struct ListWindowProfile {
  const char* program;       // "Stowmaster": program label, prompt caption, settings section
  const char* maker;         // "Quorvant Productions, Inc."
  const char* settingsFile;  // ".\\Stowmaster.ini"
  // The record buttons' texts with their mnemonics, unique beside "Move &Up",
  // "&Move Down", "&New", "&Open", "&Save", "Save &As" and "C&lose".
  const char* newLabel;      // "New &Weapon"
  const char* editLabel;     // "&Edit Weapon"
  const char* copyLabel;     // "&Copy Weapon"
  const char* deleteLabel;   // "&Delete Weapon"
  ListColumnHeading columns[4];
  const char* filter;  // "desc\0pattern\0desc\0pattern\0" (the literal's own NUL ends it)
  const char* defaultExtension;  // "ini"
  dlg::Icon icon;
  const char* recordNoun;        // "weapon": the status bar's count ("1 weapon")
  const char* recordNounPlural;  // "weapons" ("1,234 weapons")
  // The type drop-down's entries after "All", in the order shown, and their
  // labels the filter searches; none: no drop-down.
  const ListTypeChoice* typeChoices = nullptr;
  int typeChoiceCount = 0;
  // The other document the records name (Stowmaster: the gun file), which
  // Check looks names up in and the edit dialogs offer; null: none.
  const BatchDocumentKind::Referenced* referenced = nullptr;
  const char* referencedMenu = nullptr;    // "Set &Gun File..."
  const char* referencedFilter = nullptr;  // its Open dialog's filter
  const char* referencedLabel = nullptr;   // "Gun file": the status bar's
};

// A number as the list shows it: fixed with `decimals` digits after the
// point ("%.*f" in the "C" locale, whatever the user's locale); a value that
// rounds to zero shows no minus sign.
std::string FormatListNumber(double value, int decimals);
// A count as the status bar shows it: "1 weapon", "1,234 weapons" (the
// thousands grouped with commas, whatever the user's locale).
std::string FormatRecordCount(int count, const char* noun, const char* plural);
// The file name of a path: what follows its last separator.
std::string FileNameOf(const std::string& path);
// A command-line argument as an absolute path, taken from the start directory.
std::string CommandLinePath(const std::string& startDirectory, const std::string& argument);

class CListWindowDlg : public dlg::Dialog, public AppMainWindow, public DocumentFileMessages {
 public:
  enum {
    IDD = 102,
    IDC_LIST = 1000,
    IDC_NEW_RECORD = 1001,
    IDC_EDIT_RECORD = 1002,
    IDC_DELETE_RECORD = 1003,
    IDC_MOVE_UP = 1004,
    IDC_MOVE_DOWN = 1005,
    IDC_FILE_NEW = 1006,
    IDC_FILE_OPEN = 1007,
    IDC_FILE_SAVE = 1008,
    IDC_FILE_SAVE_AS = 1009,
    IDC_COPY_RECORD = 1010,
    // Commands with no button: the keyboard (and later the menus) send them.
    IDC_UNDO = 1011,
    IDC_REDO = 1012,
    IDC_QUIT = 1013,   // as Close: the save-changes prompt, then the program ends
    IDC_ABOUT = 1014,
    IDC_RECENT_MENU = 1020,   // the Open Recent submenu
    IDC_RECENT_CLEAR = 1021,
    IDC_RECENT_FIRST = 1030,  // its entries: IDC_RECENT_FIRST + index, most recent first
    // The Edit menu's record commands: the buttons' commands under ids of
    // their own, so that the menu items and their keys are disabled when they
    // cannot act while the buttons stay as they always were.
    IDC_MENU_EDIT_RECORD = 1041,
    IDC_MENU_COPY_RECORD = 1042,
    IDC_MENU_DELETE_RECORD = 1043,
    IDC_MENU_MOVE_UP = 1044,
    IDC_MENU_MOVE_DOWN = 1045,
    IDC_FILTER = 1016,        // the filter box above the list
    IDC_TYPE_FILTER = 1017,   // the type drop-down beside it (when the profile has types)
    IDC_FIND = 1018,          // Find (Ctrl+F): the focus to the filter box
    IDC_CLEAR_FILTER = 1019,  // Esc in the filter box
    IDC_CLOSE = dlg::IDCANCEL,
    IDC_RECORD_FRAME = 1101,  // the three frames round the buttons
    IDC_MOVE_FRAME = 1102,
    IDC_FILE_FRAME = 1103,
    IDC_PROGRAM_LABEL = 1104,
    IDC_MAKER_LABEL = 1105,
    IDC_FIND_FRAME = 1106,
    IDC_CHECK = 1050,            // Tools > Check (F7)
    IDC_SET_REFERENCED = 1051,   // Tools > Set Gun File...
    IDC_PROBLEMS = 1052,         // the problems panel, hidden until the first Check
    IDC_EDIT_PROBLEM = 1053,     // Enter in the problems panel: its record's edit dialog
    IDC_HIDE_PROBLEMS = 1054,    // Tools > Hide Problems, Esc in the panel
    IDC_COMPARE_WITH = 1055,     // File > Compare With...: the changes in the problems panel
    IDC_COPY_ROWS = 1060,        // Ctrl+C: the selected rows as text for a spreadsheet
    IDC_SET_FIELD = 1061,        // Edit > Set Field... (Ctrl+Shift+E)
    IDC_SELECT_ALL = 1062,       // Edit > Select All (Ctrl+A): every shown row
    IDC_COLUMNS = 1063,          // View > Columns... (and a right-click on the list's header)
    IDC_EXPORT_CSV = 1064,       // File > Export CSV... (list_window_csv.cpp)
    IDC_IMPORT_CSV = 1065,       // File > Import CSV...
  };
  explicit CListWindowDlg(const ListWindowProfile& profile);
  ~CListWindowDlg() override;

  // Runs the window through the current dialog host (the start-up sequence's
  // main window).
  int DoModal() override { return dlg::Dialog::DoModal(); }

  // A file named on the command line, as given (taken from the start
  // directory): opened when the window has come up, as a confirmed Open
  // would open it.
  void SetCommandLineFile(std::string file) { commandLineFile_ = std::move(file); }

  const ListWindowProfile& Profile() const { return profile_; }

  // Document state.
  const std::string& FilePath() const { return Doc().FilePath(); }
  const std::string& Title() const { return Doc().Title(); }
  bool HasFile() const { return Doc().HasFile(); }
  bool IsModified() const { return Doc().IsModified(); }
  const std::string& TargetDirectory() const { return Doc().TargetDirectory(); }

  // Runs a command as its button, key or menu entry would (IDC_UNDO, ...).
  void SendCommand(int id) { OnCommand(id); }

  // The status bar's fields.
  enum StatusField { kStatusPath = 0, kStatusCount = 1, kStatusRow = 2, kStatusView = 3, kStatusCheck = 4,
                     kStatusReferenced = 5, kStatusFields = 6 };
  // The documents opened or saved lately, most recent first (Open Recent).
  const std::vector<std::string>& RecentPaths() const { return recent_.Paths(); }

  // Document commands.
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  // List commands shared by both windows.
  void OnCopyRecord();
  void OnDeleteRecord();
  void OnMoveUp();
  void OnMoveDown();
  void OnUndo();
  void OnRedo();
  void OnOpenRecent(int index);
  void OnClearRecent();
  void OnAbout();
  // The filter and sort of the list.
  void OnFind();
  void OnClearFilter();
  // Check: the document's problems into the panel, which shows.
  void OnCheck();
  // Set Gun File...: the other document chosen, kept in the settings file.
  void OnSetReferenced();
  // The other document's path (absolute; "" when none is set).
  const std::string& ReferencedPath() const { return referencedPath_; }
  // Its record names, read now; empty when none is set or it cannot be read.
  std::vector<std::string> ReadReferencedNames() const;
  // File > Export CSV...: the records as a table (all of them, the rows a
  // filter shows, or the selected rows when several are selected).
  void OnExportCsv();
  // File > Import CSV...: a table into the records as one undo step, or its
  // faults listed in the problems panel with the document unchanged.
  void OnImportCsv();
  // The selected rows (file order rows, ascending): the export takes them
  // when there are several.
  virtual std::vector<int> SelectedRows();
  // The problems the last Check found, in the panel's order.
  const std::vector<CheckProblem>& Problems() const { return problems_; }
  // Compare With...: the changes from the document at `path` (absolute) to
  // the open one, listed in the problems panel while it shows; a
  // double-click or Enter on a change selects its record.
  void CompareWith(const std::string& path);
  // The changes the panel lists while it compares (empty otherwise).
  const std::vector<DiffChange>& Changes() const { return changes_; }

  // ---- The selection ----
  // The selected rows the list shows, as the document's rows (model rows),
  // in file order: what the commands on several records act on.
  std::vector<int> SelectedRecordRows() const;
  // The selected shown rows' cells, a header row first, tab-separated, one
  // line each ("\n"), in the order shown: what Ctrl+C puts on the clipboard.
  std::string SelectedRowsText() const;
  // Several records act as one step; called "3 weapons".
  std::string CountOfRecords(int count) const;
  // Edit > Set Field...: the Set Field dialog over the selected records.
  void OnSetFieldCommand();
  void OnCopyRows();
  void OnSelectAll();

  // ---- The columns ----
  // The shown columns' words (key names), in their order; the four columns
  // of the profile until the user chooses others (setting `Columns`).
  const std::vector<std::string>& ShownColumns() const { return columnKeys_; }
  // Shows these columns, in this order (words no field has are left out;
  // none left: the profile's four). The rows are shown again, the selection
  // and the sort (on a column still shown) kept.
  void SetShownColumns(std::vector<std::string> keys);
  // Every column the list can show: the profile's four, then the kind's
  // fields (FieldColumns), by label.
  std::vector<ListFieldColumn> OfferedColumns();
  // View > Columns...: the Columns dialog.
  void OnColumns();

 protected:
  // ---- What each window supplies ----
  // The window's document (it lives as long as the window).
  virtual ListDocument& Doc() = 0;
  const ListDocument& Doc() const { return const_cast<CListWindowDlg*>(this)->Doc(); }
  // New and Edit (and a double-click): the edit dialogs.
  virtual void OnNewRecord() = 0;
  virtual void OnEditRecord() = 0;
  // Set Field over the records of `rows` (file order).
  virtual void OnSetField(const std::vector<int>& rows) = 0;
  // The fields of the record kind that a column may show, by key name and
  // label, in the key table's order.
  virtual std::vector<ListFieldColumn> FieldColumns() = 0;
  // Every record's row shown again (the columns changed).
  virtual void ReshowRows() = 0;
  // The profile's column that a word names (0-3), -1: a field's.
  int ProfileColumn(const std::string& key) const;
  static std::string ProfileColumnKey(const ListColumnHeading& column) { return column.key != nullptr ? column.key : column.heading; }
  // Check: the file itself with its lines (false when it cannot be read),
  // and the records as a save would write them.
  virtual bool CheckFile(const DocumentCheckOptions& options, CheckReport* report) = 0;
  virtual void CheckRecords(const DocumentCheckOptions& options, CheckReport* report) = 0;
  // Compare With: the changes from the document at `path` (named `name` in
  // lines) to the open one, whose record n is row n. False when that
  // document cannot be read (`failure` says why).
  virtual bool DiffWith(const std::string& path, const std::string& name, std::vector<DiffChange>* changes,
                        std::string* failure) = 0;

  // ---- For the windows and the commands ----
  // A box with the exclamation icon and an OK button.
  void ShowBox(const std::string& caption, const std::string& text);
  // The writer's messages.
  void ShowMessage(const char* caption, const char* text) override;

  bool OnInitDialog() override;
  void OnCommand(int id) override;
  void OnDestroy() override;

  // ---- The view: filter and sort over the document's rows ----
  // The type label a type code shows ("" when the profile names none).
  const char* TypeLabel(int type) const;
  // The view as the document changes the rows (the windows' view calls).
  void ViewInserted(int row, std::vector<std::string> cells, const std::string& name, const std::string& fullName,
                    int type);
  void ViewRemoved(int row);
  void ViewMoved(int from, int to);
  void ViewReplaced(int row, std::vector<std::string> cells, const std::string& name, const std::string& fullName,
                    int type);
  void ViewCleared();
  // The document's selection after a change: the view brought up to date
  // first (a record just made or edited stays shown, pinned, under a filter).
  void ViewSelect(int row);
  void ViewSelectRows(const std::vector<int>& rows);
  // The list shows the view as it stands now.
  void ApplyView();

  CRowSelectListCtrl m_list;

 private:
  static dlg::Template MakeTemplate(const ListWindowProfile& profile);
  // The menu bar, status bar and drops of the template (list_window_chrome.cpp).
  static void AddChrome(dlg::Template& t, const ListWindowProfile& profile);
  // Title, status bar, Undo and Redo texts and which commands can act, from
  // the document and the selection; after every command and selection change.
  void UpdateChrome();
  // Open Recent from the list; the list into the settings file.
  void ShowRecentMenu();
  void RememberFile(const std::string& path);
  // The settings file, in the start directory.
  std::string SettingsPath() const;
  // Where the file dialogs start: the target directory, or the start
  // directory while that is no folder (an unmounted drive; the setting is
  // kept as it was).
  std::string DialogDirectory() const;
  // Files dropped on the window: the first opens as Open would open it.
  void OnDropFiles();
  void NewDocument();
  // The save-changes flow of New, Open and Close: false when the command
  // must stop (Cancel, or Yes whose save did not happen).
  bool SaveChangesFlow();
  // Runs the Save As dialog and saves; true when the file was written.
  bool SaveAsFlow(const std::string& initialName);
  // True unless the binary file a save to `path` writes exists, is not this
  // document's own, and the user answers No to replacing it.
  bool MayReplaceBinaryFile(const std::string& path);
  // Reads a file; on success the document is bound to it. On failure the
  // document stays as it was and a message says so.
  bool OpenFile(const std::string& path, const std::string& name);
  // Binds the document to a file just read or written: unmodified, and its
  // folder the target directory.
  void BindToFile(const std::string& path, const std::string& name);
  // The record of the selected row; kNoRecord when none.
  RecordId SelectedId() const;
  bool PathFits(const std::string& path);
  void SelectionRule();
  // The keyboard focus to the list, its selected row in view.
  void FocusList();
  void OnListDoubleClick();
  // Edit: one row's dialog, Set Field for several.
  void OnEditSelected();
  void OnFilterChanged();
  void OnHeaderClick();
  // The first shown row selected when the selection is hidden or none.
  void SelectShownRow();
  // The problems panel (list_window_check.cpp): its columns, the record of
  // the chosen problem selected in the list (shown under a filter that hides
  // it, as a new record is), the panel checked again after every command
  // while it shows, the other document's setting read at start.
  static void AddCheckPanel(dlg::Template& t, const ListWindowProfile& profile);
  void PrepareCheckPanel();
  // The document checked into the panel; the problem chosen before stays
  // chosen where it can.
  void FillProblems();
  // The panel's rows from problems_ (those from `asOpenedFrom` on marked as
  // in the file as opened), and the panel shown with the first one chosen.
  void ShowProblemRows(size_t asOpenedFrom);
  void ShowProblemPanel();
  // Lists problems found other than by Check (an import's faults) until the
  // next change to the records checks them again.
  void ShowProblems(std::vector<CheckProblem> problems, std::vector<RecordId> records, std::string status);
  void RecheckProblems();
  void OnHideProblems();
  bool SelectProblemRecord();
  void OnEditProblem();
  // Compare With (list_window_compare.cpp): the file chosen, the changes
  // listed in the panel in place of problems.
  void OnCompareWith();
  void FillChanges();
  // The document is now its file as read or written: the problems of that
  // file are found again when next needed.
  void NoteFileBound();
  void LoadReferencedSetting();
  std::string ReferencedStatus() const;

  // The columns (list_window_columns.cpp): the words of those shown, and
  // whether the user chose them (then they are kept as `Columns`).
  void ShowColumnHeaders(const std::vector<int>& widths);
  void OnColumnMoved();
  std::vector<std::string> columnKeys_;
  bool columnsChosen_ = false;

  RecordViewModel view_;
  RecordId touched_ = kNoRecord;  // the record the last change inserted or replaced
  int removedAt_ = -1;            // the view position of the row the last change removed

  const ListWindowProfile& profile_;
  WindowPlacementStore placement_;
  SaveChangesPrompt prompt_;
  std::string startDirectory_;  // the application state's, taken when the window opens
  std::string commandLineFile_;
  RecentFiles recent_;
  std::string referencedPath_;
  std::vector<CheckProblem> problems_;
  std::vector<RecordId> problemRecords_;  // the record of each problem, kNoRecord when none
  std::string checkStatus_;
  bool problemsStale_ = false;  // the records or their file changed since the panel was filled
  // The records of the file as opened or saved, by their place in it, and
  // the problems of that file that a change to the records cannot mend
  // (sections dropped, includes, keys written twice), once found.
  std::vector<RecordId> fileRecords_;
  std::vector<CheckProblem> fileProblems_;
  std::vector<RecordId> fileProblemRecords_;
  bool fileProblemsFound_ = false;
  // While the panel compares: the other document and the changes from it.
  std::string comparePath_;
  std::vector<DiffChange> changes_;
};
