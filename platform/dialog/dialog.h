// The dialog framework: dialogs described by a template of numbered controls,
// with behaviour written as a class. Controls keep their state here; a backend
// (headless for tests, Qt 6 for the programs) only mirrors it and reports what
// the user does through the Dialog::User... calls.
//
// Example: a dialog class, its template, handlers and data exchange.
//
//   class CSampleDlg : public dlg::Dialog {
//    public:
//     enum { kNameGroup = 900, IDC_NAME = 1011, IDC_MASS = 1013, IDC_YEAR = 1014,
//            IDC_LIGHT = 1025, IDC_KIND = 1030, IDC_OKBTN = 1010 };
//     std::string m_name;  float m_mass = 0;  int m_year = 0;  int m_light = 0;
//     int m_kind = -1;
//
//     CSampleDlg() : dlg::Dialog(MakeTemplate()) {
//       MapCommand(IDC_OKBTN, [this] { OnOK(); });          // our own OK button
//       MapCommand(IDC_LIGHT, [this] { ApplyRules(); });    // a check box click
//       MapNotify(IDC_KIND, dlg::Notify::SelChange, [this] { ApplyRules(); });
//     }
//     static dlg::Template MakeTemplate() {
//       using namespace dlg;
//       Template t("Edit Sample", 240, 160);                 // caption, size in dialog units
//       t.Add(GroupBox(kNameGroup, "Sample Data").At(0, 0));
//       t.Add(Edit(IDC_NAME, "Type Name").In(kNameGroup).At(0, 0).Limit(63).Width(120));
//       t.Add(Edit(IDC_MASS, "Mass (kg)").In(kNameGroup).At(1, 0));  // label col 0, field col 1
//       t.Add(Edit(IDC_YEAR, "Start Year").In(kNameGroup).At(2, 0));
//       t.Add(CheckBox(IDC_LIGHT, "Add Light Source").In(kNameGroup).At(3, 1));
//       t.Add(DropDown(IDC_KIND, "Kind").In(kNameGroup).At(4, 0));
//       t.Add(Button(IDC_OKBTN, "OK").Default().Footer());     // Enter presses it
//       t.Add(Button(IDCANCEL, "Cancel").Footer());            // Esc = IDCANCEL too
//       return t;
//     }
//    protected:
//     bool OnInitDialog() override {
//       Dialog::OnInitDialog();                 // members -> controls (UpdateData(false))
//       AddEntry(IDC_KIND, "Small"); AddEntry(IDC_KIND, "Large"); SetSelection(IDC_KIND, m_kind);
//       SetFocusTo(IDC_NAME);
//       return false;                           // false: we set the focus ourselves
//     }
//     void DoDataExchange(dlg::DataExchange& dx) override {
//       dx.Text(IDC_NAME, m_name);
//       dx.Real(IDC_MASS, m_mass);              // untouched text gives back m_mass exactly
//       dx.Int(IDC_YEAR, m_year);
//       dx.IntRange(IDC_YEAR, m_year, -32768, 32767, "Enter a whole number from -32768 to 32767.");
//       dx.Check(IDC_LIGHT, m_light);
//       dx.ListIndex(IDC_KIND, m_kind);
//     }
//     void OnCommand(int id) override {         // swallow the Enter key's IDOK command
//       if (id == dlg::IDOK) return;            // (with a default button Enter sends its id)
//       Dialog::OnCommand(id);
//     }
//     void OnDestroy() override { s_place.Save(*this); }
//     void ApplyRules() { if (UpdateData(true)) EnableItem(IDC_YEAR, m_light != 0); }
//     static inline dlg::PlacementMemory s_place;
//   };
//
// A main window adds a menu bar, shortcuts, a status bar, a title with the
// modified mark, file drops and a list the program filters and sorts:
//
//   Template t("Stowmaster", 320, 240);
//   t.MainWindow().StatusBar(3).AcceptFiles();
//   t.Menu("&Edit", {MenuCommand(ID_UNDO, "&Undo", "Ctrl+Z"),            // keys shown and bound
//                    MenuCommand(ID_REDO, "&Redo", "Ctrl+Shift+Z, Ctrl+Y"),
//                    MenuSeparator(),
//                    MenuCommand(IDC_DELETE, "&Delete Weapon", "Delete")});  // same id as the button
//   t.Menu("&File", {Submenu("Open &Recent", {}, ID_RECENT)});              // filled at run time
//   t.AddShortcut("Esc", ID_CLEAR_FILTER, IDC_FILTER);                     // only in the filter field
//   ...
//   SetCaption(EscapeTitleMark(title) + "[*] - Stowmaster");  SetModified(true);
//   SetMenuText(ID_UNDO, "&Undo Delete Mk 82");  EnableCommand(ID_REDO, false);
//   SetStatusText(0, "1,234 weapons");
//   MapNotify(kNoId, Notify::DropFiles, [this] { Open(DroppedFiles().front()); });
//   List(IDC_LIST).SetHeaderClicks(true);                 // Notify::HeaderClick, ClickedColumn()
//   List(IDC_LIST).SetSortIndicator(1, SortOrder::Ascending);
//   List(IDC_LIST).SetViewOrder(rowsShown);               // model rows, in the order shown
//   Item(IDC_GUN).SetCompletions(gunNames);               // still free text
//   ShowItem(kProblemsPanel, true);
//
// A converted field (grams shown, kilograms stored) keeps the record's value
// when the user did not touch it:
//   if (dlg.IsUserChanged(IDC_AMMO)) rec.AmmoWt = dlg.m_ammoG * 0.001f;   // else keep
//
// Driving it in a test (dialog/test_host.h): the host hands each window to the
// next queued step, in the order the windows appear.
//
//   dlg::GTestHost host;                                 // dialog/test_host_gtest.h
//   host.OnDialog("Edit Sample", [](dlg::DialogDriver& d) {
//     EXPECT_EQ(d.FocusId(), CSampleDlg::IDC_NAME);
//     d.Type(CSampleDlg::IDC_NAME, "M61");
//     d.Type(CSampleDlg::IDC_MASS, "abc");
//     d.Click(CSampleDlg::IDC_OKBTN);                    // refused: a message box comes
//     EXPECT_EQ(d.FocusId(), CSampleDlg::IDC_MASS);
//     d.Type(CSampleDlg::IDC_MASS, "12.5");
//     d.Choose(CSampleDlg::IDC_KIND, "Large");
//     d.Press(dlg::Key::Enter);                          // default button: OK
//   });
//   host.ExpectBox("Enter a number.", dlg::IDOK);       // answers the box above
//   (a main window's step: d.Keys("Ctrl+Z"), d.ChooseMenu({"Edit", "Undo"}),
//    d.ClickHeader(IDC_LIST, 1), d.DropFiles({path}), d.Title(), d.Status(0))
//   CSampleDlg sample;
//   EXPECT_EQ(sample.DoModal(), dlg::IDOK);
//   EXPECT_TRUE(host.Finished());
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dlg {

// ---- Command ids, message-box styles and answers --------------------------

inline constexpr int IDOK = 1;       // the Enter key's OK command (when no button is default)
inline constexpr int IDCANCEL = 2;   // Cancel button, Esc, the window's close box
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int kNoId = -1;     // controls nobody addresses (labels); may repeat

inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_BUTTONMASK = 0xF;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// ---- Notifications and keys ----------------------------------------------------

enum class Notify {
  Click,        // list view: a click (after the selection changed)
  DoubleClick,  // list view: a double-click (after the first click's work)
  SetFocus,     // any control got the keyboard focus
  KillFocus,    // any control lost it
  SelChange,    // drop-down or list view: the user changed the selection
  Change,       // edit field: the user changed the text
  HeaderClick,  // list view: a click on a column header (ListCtrl::ClickedColumn)
  DropFiles,    // the window (id kNoId): files were dropped on it (Dialog::DroppedFiles)
};

enum class Key {
  Enter, Escape, Tab, BackTab, Up, Down, Left, Right, PageUp, PageDown, Home, End, Space,
  Insert, Delete, Backspace, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Char,  // a letter or digit: KeyChord::ch
};

// Modifier keys of a KeyChord.
inline constexpr unsigned kCtrl = 0x1;
inline constexpr unsigned kShift = 0x2;
inline constexpr unsigned kAlt = 0x4;

// One key with its modifiers, as a shortcut names it: "Ctrl+Shift+Z",
// "Insert", "F2", "Ctrl+Up", "Esc".
struct KeyChord {
  Key key = Key::Char;
  char ch = 0;          // Key::Char: 'A'-'Z' or '0'-'9'
  unsigned mods = 0;    // kCtrl | kShift | kAlt
  bool operator==(const KeyChord&) const = default;
  // Modifiers first, joined by '+'; letter case and "Control"/"Ctrl",
  // "Esc"/"Escape", "Del"/"Delete", "Ins"/"Insert" alike. Empty when no key.
  static std::optional<KeyChord> Parse(std::string_view text);
  std::string Text() const;  // "Ctrl+Shift+Z"
};

// A window's shortcut: the chord sends `command` as a click on a button with
// that id would. With `control` set it acts only while that control has the
// focus (Esc in a filter field), and before the window's own shortcuts.
struct ShortcutTemplate {
  KeyChord keys;
  int command = kNoId;
  int control = kNoId;
};

// ---- Templates -------------------------------------------------------------

enum class Kind { Static, GroupBox, PushButton, CheckBox, RadioButton, Edit, DropDown, ListView };
enum class Align { Left, Center, Right };

inline constexpr int kTopLevel = 0;   // `group` of a control placed in the dialog's own grid
inline constexpr int kFooter = -2;    // `group` of the bottom button row (never scrolls)

// One control. A button's text may mark its mnemonic with '&' ("Save &As":
// Alt+A presses it; "&&" stands for one '&'): the label holds the text without
// the marks and `mnemonic` the index of the underlined character. Mnemonics
// are unique within a dialog.
//
// Layout is a grid: a control sits at (row, col) of the grid of
// its group box, or of the dialog's own grid when it is in no group box.
// An Edit or DropDown with a label takes two cells: the label at (row, col) and
// the field at (row, col + 1). Footer controls sit in one row at the bottom,
// right-aligned, in template order; when the dialog is taller than its screen
// everything but the footer scrolls.
struct ControlTemplate {
  int id = kNoId;
  Kind kind = Kind::Static;
  std::string label;       // static text, button text, group caption, or a field's label
  std::string name;        // a field's name in messages (empty: its label)
  int mnemonic = -1;       // index in `label` of the button's underlined character (-1: none)
  int group = kTopLevel;   // id of the group box that holds it, kTopLevel or kFooter
  int row = 0, col = 0, rowSpan = 1, colSpan = 1;
  int textLimit = 0;       // Edit: most bytes of UTF-8 the user can enter (0: none)
  bool defaultButton = false;  // PushButton: the Enter key presses it
  bool groupStart = false;     // RadioButton: first of a group (for Radio exchange)
  bool stretch = false;        // its grid row and column take extra space (list views)
  int widthDu = 0, heightDu = 0;  // minimum size in dialog units (0: natural)
  Align align = Align::Left;   // Static text alignment
  bool disabled = false;       // starts disabled
  bool hidden = false;         // starts hidden

  ControlTemplate& In(int groupId) { group = groupId; return *this; }
  ControlTemplate& At(int r, int c) { row = r; col = c; return *this; }
  ControlTemplate& Span(int rows, int cols) { rowSpan = rows; colSpan = cols; return *this; }
  ControlTemplate& Limit(int bytes) { textLimit = bytes; return *this; }
  ControlTemplate& Default() { defaultButton = true; return *this; }
  ControlTemplate& GroupStart() { groupStart = true; return *this; }
  ControlTemplate& Stretch() { stretch = true; return *this; }
  ControlTemplate& Width(int du) { widthDu = du; return *this; }
  ControlTemplate& Height(int du) { heightDu = du; return *this; }
  ControlTemplate& AlignText(Align a) { align = a; return *this; }
  ControlTemplate& Footer() { group = kFooter; return *this; }
  ControlTemplate& Disabled() { disabled = true; return *this; }
  ControlTemplate& Hidden() { hidden = true; return *this; }
  ControlTemplate& Named(std::string n) { name = std::move(n); return *this; }
  // What messages call the field: its name, else its label without a
  // trailing colon.
  std::string FieldName() const;
};

ControlTemplate Label(std::string text);                 // static text without id
ControlTemplate Label(int id, std::string text);         // static text the program changes
ControlTemplate GroupBox(int id, std::string caption);   // caption may be empty (a frame)
ControlTemplate Button(int id, std::string text);       // text with its '&' mnemonic mark
ControlTemplate CheckBox(int id, std::string text);     // the same
ControlTemplate RadioButton(int id, std::string text);  // the same
ControlTemplate Edit(int id, std::string label = {});
ControlTemplate DropDown(int id, std::string label = {});
ControlTemplate ListView(int id);                        // report view, single selection

// ---- Menus ---------------------------------------------------------------------

// One entry of a menu bar: a command, a separator or a submenu. `text` is
// without the '&' mark of its mnemonic, as with buttons; `keys` are a
// command's shortcuts ("Ctrl+Shift+Z, Ctrl+Y"): the first is shown beside the
// text, all send the command (as Template::AddShortcut). A menu's items keep
// their state in the dialog (text; enabled through the command's state), and
// a submenu with an id may have its items replaced while the window is open
// (Open Recent); the keys of such items are only shown.
struct MenuItem {
  enum class Type { Command, Separator, Submenu };
  Type type = Type::Command;
  int id = kNoId;          // Command: the command it sends; Submenu: its id (kNoId: fixed)
  std::string text;        // shown text without the mnemonic mark
  int mnemonic = -1;       // index in `text` of the underlined character (-1: none)
  std::string keys;        // Command: its shortcuts
  std::vector<MenuItem> items;  // Submenu: its items
  std::string ShownKeys() const;  // the first shortcut as a menu shows it ("Ctrl+Shift+Z"), or ""
};
MenuItem MenuCommand(int id, std::string markedText, std::string keys = {});
MenuItem MenuSeparator();
MenuItem Submenu(std::string markedText, std::vector<MenuItem> items, int id = kNoId);

struct Template {
  std::string caption;
  int widthDu = 0, heightDu = 0;  // initial size in dialog units
  bool mainWindow = false;        // minimise and maximise boxes; a main window
  std::vector<ControlTemplate> controls;
  std::vector<ShortcutTemplate> shortcuts;
  std::vector<MenuItem> menus;    // the menu bar's menus (submenus), left to right
  int statusFields = 0;           // a status bar with this many text fields (0: none)
  bool acceptFiles = false;       // files may be dropped on the window
  // The group boxes of one column (spanning one column) stand one under the
  // other at their own heights, whatever the rows of the other columns: the
  // rows only order them.
  bool stackColumns = false;

  Template() = default;
  Template(std::string caption, int widthDu, int heightDu);
  Template& Add(ControlTemplate c) { controls.push_back(std::move(c)); return *this; }
  Template& MainWindow() { mainWindow = true; return *this; }
  // "Ctrl+Z" sends `command`; several chords may be given, separated by ", "
  // ("Ctrl+Shift+Z, Ctrl+Y"). An unreadable chord is a programming error.
  Template& AddShortcut(std::string_view keys, int command, int onlyInControl = kNoId);
  // A menu of the menu bar ("&File"); its commands' keys become shortcuts.
  Template& Menu(std::string markedText, std::vector<MenuItem> items);
  // A status bar at the bottom: the first field takes the room the others leave.
  Template& StatusBar(int fields) { statusFields = fields; return *this; }
  Template& AcceptFiles() { acceptFiles = true; return *this; }
  Template& StackColumns() { stackColumns = true; return *this; }
};

// The chords of a list "Ctrl+Shift+Z, Ctrl+Y" (aborts on an unreadable one).
std::vector<KeyChord> ParseKeyList(std::string_view keys);

// ---- Window placement and icons ---------------------------------------------

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};
enum class ShowState { Normal, Minimized, Maximized };
struct WindowPlacement {
  Rect normal;                 // the restored (normal) rectangle with the window's frame, screen pixels
  ShowState show = ShowState::Normal;
  bool operator==(const WindowPlacement&) const = default;
};

// The available areas of the screens (without task bars), from the host.
std::vector<Rect> ScreenAreas();
// A window rectangle as it may be shown on these screens: as it is while its
// top strip (a title bar's height) lies on a screen over at least 64 pixels
// of its width (all of it when narrower); otherwise moved onto the screen it
// covers most (or the nearest one when it covers none) and, where larger,
// made as small as that screen.
Rect FitOntoScreens(const Rect& r, const std::vector<Rect>& screens);

// A window icon in a few sizes, from PNG files or PNG bytes.
struct Icon {
  std::vector<std::string> pngFiles;
  std::vector<std::string> pngData;
  bool Empty() const { return pngFiles.empty() && pngData.empty(); }
};
void SetApplicationIcon(const Icon& icon);   // every window without its own icon
const Icon& ApplicationIcon();

// ---- Controls ---------------------------------------------------------------------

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

enum class SortOrder { None, Ascending, Descending };

// The list view's state: columns, rows of texts, selection and focus.
//
// Rows are model rows: the order the program inserted them in. A view order
// (SetViewOrder) shows only some of them in an order the program gives,
// without rebuilding the rows; the program still addresses rows, the
// selection and the focus by model row. What a person does (Dialog::
// UserListClick, the arrow keys) and what the screen shows (TopIndex,
// CountPerPage) are in view positions: the n-th row shown.
class ListCtrl {
 public:
  friend class Dialog;
  static constexpr unsigned kFocused = 0x1;
  static constexpr unsigned kSelected = 0x2;
  struct Column {
    std::string caption;
    Align align = Align::Left;
    int width = 0;  // pixels
  };

  explicit ListCtrl(Control& ctl) : ctl_(ctl) {}

  int InsertColumn(int index, std::string_view caption, Align align, int widthPx);
  int ColumnCount() const { return static_cast<int>(cols_.size()); }
  const Column& GetColumn(int index) const { return cols_.at(index); }
  void SetColumnWidth(int index, int widthPx);
  void UserColumnWidth(int index, int widthPx);  // backends report a column the user resized

  int InsertItem(int row, std::string_view text);  // returns the new row's index, -1 on failure
  bool SetItemText(int row, int col, std::string_view text);
  std::string GetItemText(int row, int col) const;  // empty when out of range
  bool DeleteItem(int row);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  std::vector<std::string> GetRow(int row) const;

  // State bits kSelected and kFocused; row -1 means every row. The list keeps
  // one selected row at most and one focused row at most.
  void SetItemState(int row, unsigned state, unsigned mask);
  unsigned GetItemState(int row, unsigned mask) const;
  void SelectRow(int row);  // select and focus exactly this row, scroll it into view
  int GetSelectedCount() const { return selected_ >= 0 ? 1 : 0; }
  int GetNextSelected(int after = -1) const { return selected_ > after ? selected_ : -1; }
  int GetSelected() const { return selected_; }
  int GetFocused() const { return focused_; }
  int FindItem(std::string_view text, int start = -1) const;  // whole text, letter case ignored (EqualIgnoringCase)

  void EnsureVisible(int row);
  int TopIndex() const { return top_; }
  void SetTopIndex(int row);           // backends report scrolling here
  int CountPerPage() const { return perPage_; }
  void SetCountPerPage(int rows);      // backends report the visible row count here

  // Off: rows are added, changed and removed without the backend showing each
  // change (a list filled in bulk); back on, the backend shows the whole list
  // once, as it stands. On by default.
  void SetRedraw(bool on);
  bool Redraw() const { return redraw_; }

  // View order: the model rows to show, in the order shown. Rows out of range
  // or repeated are left out. The selected and focused rows stay when shown;
  // a row that is not shown loses them (no notification: the program did it).
  // While a view order is set, a row inserted shows at its end and a row
  // deleted leaves it. DeleteAllItems and ClearViewOrder show every row again.
  void SetViewOrder(std::vector<int> rows);
  void ClearViewOrder();
  bool HasViewOrder() const { return viewSet_; }
  int ViewCount() const { return viewSet_ ? static_cast<int>(view_.size()) : GetItemCount(); }
  int ModelRow(int viewRow) const;  // -1 when out of range
  int ViewRow(int modelRow) const;  // -1 when the row is not shown

  // Header clicks: off by default; on, a click on a column header notifies
  // HeaderClick with ClickedColumn(). The program decides the order and shows
  // it with a sort indicator (column -1 or SortOrder::None: none).
  void SetHeaderClicks(bool on);
  bool HeaderClicks() const { return headerClicks_; }
  int ClickedColumn() const { return clickedColumn_; }
  void SetSortIndicator(int column, SortOrder order);
  int SortColumn() const { return sortColumn_; }
  SortOrder GetSortOrder() const { return sortOrder_; }

  // The shell's row-select list sets these; the Qt backend draws them.
  void SetWholeRowHits(bool on);       // a click anywhere across a row hits the row
  bool WholeRowHits() const { return wholeRow_; }
  void SetSelectionFrame(bool on);     // a frame round each selected row
  bool SelectionFrame() const { return frame_; }

 private:
  friend class Dialog;
  void Mirror(Change what, int row = -1);
  Control& ctl_;
  std::vector<Column> cols_;
  std::vector<std::vector<std::string>> rows_;
  int selected_ = -1, focused_ = -1, top_ = 0, perPage_ = 15;
  bool wholeRow_ = false, frame_ = false;
  bool redraw_ = true, missed_ = false;  // missed_: a change went unshown while redraw was off
  bool viewSet_ = false;
  std::vector<int> view_;   // view position -> model row, while viewSet_
  std::vector<int> place_;  // model row -> view position or -1, while viewSet_
  bool headerClicks_ = false;
  int clickedColumn_ = -1, sortColumn_ = -1;
  SortOrder sortOrder_ = SortOrder::None;
  void ViewChanged();       // place_ from view_, selection kept where shown
  void ViewInserted(int row);
  void ViewRemoved(int row);
};

// ---- Data exchange --------------------------------------------------------------

// Members <-> controls. Loading (Saving() false) fills the controls; saving
// reads and validates them. The first failure shows its message, puts the
// focus on that control and turns every later call of the same exchange into
// a no-op; UpdateData then returns false.
//
// Every message names its field: "Ammo Wt (g): enter a number.". A message
// of the dialog's own that already names a field ("Red: enter a number from
// 0 to 1.") is shown as it is; any other gets the field's name in front.
// A real number typed with a decimal comma ("0,9") is refused with a hint to
// use the point: numbers never follow the user's locale.
class DataExchange {
 public:
  DataExchange(Dialog& dlg, bool saving) : dlg_(dlg), saving_(saving) {}
  bool Saving() const { return saving_; }
  bool Failed() const { return failed_; }

  void Text(int id, std::string& value);  // bytes as they are; see Control::SetText
  void Int(int id, int32_t& value);       // decimal, "<name>: enter a whole number."
  void Real(int id, float& value);        // "%g"-form, "C" locale, "<name>: enter a number."
  void Real(int id, double& value);
  void Check(int id, int& value);         // 0 or 1
  void Radio(int firstId, int& index);    // index in the radio group starting at firstId, -1 none
  void ListIndex(int id, int& index);     // drop-down selection, -1 none

  // Own validation (saving only): when `ok` is false, fail with the message.
  bool Require(bool ok, int id, std::string_view message);
  bool IntRange(int id, int32_t value, int32_t lo, int32_t hi, std::string_view message);
  bool RealRange(int id, float value, float lo, float hi, std::string_view message);
  void Fail(int id, std::string_view message);  // show message, focus id, stop the exchange

  bool UserChanged(int id) const;

  // The message shown for field `id`: `message` named as described above.
  static std::string FieldMessage(const ControlTemplate& field, std::string_view message);

 private:
  Control* Get(int id, Kind kind, const char* what);
  void FailNamed(int id, const std::string& message);  // the message already names the field
  void FailNumber(int id, const Control& c, bool real);  // field_messages.h's NumberRefusal
  // Real for float and double: `parse` reads the field's text into a T.
  template <typename T, typename Parse>
  void RealValue(int id, T& value, Parse parse);
  Dialog& dlg_;
  bool saving_;
  bool failed_ = false;
};

// ---- Dialogs ------------------------------------------------------------------------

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
  // text; '&' marks the mnemonic ("&Undo Delete Mk 82").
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
  bool UserListClick(int id, int row, int col = 0);  // row: view position; -1: empty space
  bool UserListDoubleClick(int id, int row, int col = 0);
  bool UserHeaderClick(int id, int col);     // a list's column header (when it takes clicks)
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

// Per dialog kind for one run of the program (nothing on disk): the first
// opening shows the window where the platform puts it; later openings restore
// where the last one closed.
class PlacementMemory {
 public:
  // Call from OnInitDialog; clears the first-opening flag. The window comes
  // back onto a screen if its place is on none (FitOntoScreens).
  void Restore(Dialog& dlg);
  void Save(const Dialog& dlg);  // call from OnDestroy
  bool FirstOpening() const { return first_; }
  const WindowPlacement& Saved() const { return saved_; }

 private:
  bool first_ = true;
  WindowPlacement saved_;
};

// ---- Message boxes and file dialogs (through the current host) ---------------------

int MessageBox(Dialog* owner, std::string_view text, std::string_view caption, unsigned style);

struct FileFilter {
  std::string description;  // "Weapon Data Files (*.ini)"
  std::string pattern;      // "*.ini"; several patterns separated by ';'
};
// "desc\0pattern\0desc\0pattern\0\0" -> pairs.
std::vector<FileFilter> ParseFilterText(const char* text);

struct FileDialogRequest {
  bool save = false;        // Save As (overwrite prompt) or Open (file must exist)
  Dialog* owner = nullptr;
  std::string title;        // empty: "Open" or "Save As"
  std::string initialDir;   // empty or relative: from the current directory
  std::string initialName;  // file name shown at start
  std::vector<FileFilter> filters;
  std::string defaultExt;   // "ini": added when the chosen name has no extension
  // The dialog's size in pixels, or null. On entry the size to open at (0 x 0:
  // the host's own, with room for the file list's columns); set on return
  // when the user left it at another size.
  struct Size {
    int width = 0, height = 0;
  }* size = nullptr;
};

// Runs the Open or Save As dialog. On OK `path` is the chosen absolute path
// (with the default extension added). Open insists on an existing file and
// Save As asks before replacing one, both with message boxes.
bool RunFileDialog(const FileDialogRequest& request, std::string& path);

}  // namespace dlg
