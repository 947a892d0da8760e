// A main window like the coming editors' list windows, for the tests of
// shortcuts, menus, the status bar, the title mark, drops and the list's view
// order: a filter field, a list, buttons, and commands that log what they did.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

// Constructor mappings append a word to log for each command, so tests can see which command ran.
// MakeTemplate builds the window, and OnInitDialog fills the list.
class CEditorSampleDlg : public dlg::Dialog {
 public:
  // IDC_ ids are controls, and ID_ ids are commands reached only through menus or shortcuts.
  // kButtons and kProblems are group boxes. SetRecent hands out ids from ID_RECENT_FIRST, one per
  // file, with ID_RECENT_FIRST + 99 used for Clear Menu.
  enum {
    IDC_FILTER = 1100, IDC_LIST = 1101, IDC_NEW = 1102, IDC_EDIT = 1103, IDC_DELETE = 1104, kButtons = 950,
    // Commands without a button.
    ID_UNDO = 2001, ID_REDO = 2002, ID_SAVE = 2003, ID_OPEN = 2004, ID_MOVE_UP = 2005, ID_MOVE_DOWN = 2006,
    ID_FIND = 2007, ID_CLEAR_FILTER = 2008, ID_CHECK = 2009, ID_QUIT = 2010, ID_RECENT = 2011,
    ID_RECENT_FIRST = 2100, kProblems = 960, IDC_PROBLEMS = 1105,
  };
  // Holds one entry per command or notification handled, in the order they ran.
  std::vector<std::string> log;

  CEditorSampleDlg() : dlg::Dialog(MakeTemplate()) {
    const std::pair<int, const char*> named[] = {
        {IDC_NEW, "new"},     {IDC_EDIT, "edit"},        {IDC_DELETE, "delete"},     {ID_UNDO, "undo"},
        {ID_REDO, "redo"},    {ID_SAVE, "save"},         {ID_OPEN, "open"},          {ID_MOVE_UP, "up"},
        {ID_MOVE_DOWN, "down"},
    };
    // Each lambda keeps its own std::string copy of the name, so the handler does not depend on
    // the local array.
    for (auto [id, name] : named) MapCommand(id, [this, name = std::string(name)] { log.push_back(name); });
    MapCommand(ID_FIND, [this] { SetFocusTo(IDC_FILTER); });
    // Emptying the filter and then reapplying the view brings every row back in the current sort.
    MapCommand(ID_CLEAR_FILTER, [this] {
      log.push_back("clear");
      SetItemText(IDC_FILTER, "");
      ShowView();
    });
    // Quit ends the window as Cancel would.
    MapCommand(ID_QUIT, [this] { EndDialog(dlg::IDCANCEL); });
    MapCommand(ID_CHECK, [this] {
      log.push_back("check");
      ShowItem(kProblems, true);
    });
    MapNotify(IDC_FILTER, dlg::Notify::Change, [this] { ShowView(); });
    MapNotify(IDC_LIST, dlg::Notify::HeaderClick, [this] {
      // Each click on a column: ascending, descending, file order.
      auto& l = List(IDC_LIST);
      const int col = l.ClickedColumn();
      dlg::SortOrder next = dlg::SortOrder::Ascending;
      // Clicking a column that is not sorted starts it ascending. For example, with column 1
      // descending, a click on column 0 gives column 0 ascending.
      if (l.SortColumn() == col)
        next = l.GetSortOrder() == dlg::SortOrder::Ascending ? dlg::SortOrder::Descending : dlg::SortOrder::None;
      l.SetSortIndicator(col, next);
      ShowView();
    });
    MapNotify(IDC_LIST, dlg::Notify::DoubleClick, [this] {
      // Logs the first-column text of the selected row.
      log.push_back("open " + List(IDC_LIST).GetItemText(List(IDC_LIST).GetSelected(), 0));
    });
    // kNoId ties the drop to the window rather than to a control; each dropped path gets its own
    // log entry.
    MapNotify(dlg::kNoId, dlg::Notify::DropFiles, [this] {
      for (const auto& p : DroppedFiles()) log.push_back("dropped " + p);
    });
  }

  // Open Recent as the program keeps it: numbered entries, then Clear Menu.
  // The rows whose name holds the filter text, in the order of the sorted
  // column (numbers as numbers), ties in file order.
  void ShowView() {
    auto& l = List(IDC_LIST);
    auto fold = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    // An empty filter matches every row, since find of an empty string returns 0.
    const std::string want = fold(ItemText(IDC_FILTER));
    std::vector<int> rows;
    for (int r = 0; r < l.GetItemCount(); ++r)
      if (fold(l.GetItemText(r, 0)).find(want) != std::string::npos) rows.push_back(r);
    const int col = l.SortColumn();
    if (col >= 0) {
      // stable_sort keeps file order among equal keys.
      std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const std::string x = l.GetItemText(a, col), y = l.GetItemText(b, col);
        // Column 1 compares with atof so that "86" sorts before "210"; other columns compare
        // case-folded text.
        const bool less = col == 1 ? std::atof(x.c_str()) < std::atof(y.c_str()) : fold(x) < fold(y);
        const bool more = col == 1 ? std::atof(y.c_str()) < std::atof(x.c_str()) : fold(y) < fold(x);
        // Descending swaps the comparison instead of reversing the result, so ties still stay in
        // file order.
        return l.GetSortOrder() == dlg::SortOrder::Descending ? more : less;
      });
    }
    // With no filter and no sort the list drops its view order and shows the rows as stored;
    // otherwise it shows only the chosen rows in sorted order.
    if (want.empty() && col < 0) l.ClearViewOrder();
    else l.SetViewOrder(std::move(rows));
  }

  void SetRecent(const std::vector<std::string>& files) {
    std::vector<dlg::MenuItem> items;
    for (size_t i = 0; i < files.size(); ++i) {
      const int id = ID_RECENT_FIRST + static_cast<int>(i);
      // The "&1 " style prefix makes the entry's digit its menu mnemonic.
      items.push_back(dlg::MenuCommand(id, "&" + std::to_string(i + 1) + " " + files[i]));
      MapCommand(id, [this, f = files[i]] { log.push_back("recent " + f); });
    }
    // The separator appears only when there are files; Clear Menu is always the last entry.
    if (!files.empty()) items.push_back(dlg::MenuSeparator());
    items.push_back(dlg::MenuCommand(ID_RECENT_FIRST + 99, "Clear Menu"));
    SetMenuItems(ID_RECENT, std::move(items));
  }

  // It is static so the constructor can pass its result to the base class before the object
  // exists.
  static dlg::Template MakeTemplate() {
    using namespace dlg;
    Template t("Sample Editor", 320, 240);
    // Three status parts match the SetStatusText calls for indexes 0 to 2. AcceptFiles lets the
    // window receive the DropFiles notification.
    t.MainWindow().StatusBar(3).AcceptFiles();
    t.Add(Edit(IDC_FILTER, "Filter").At(0, 0).Width(120));
    t.Add(ListView(IDC_LIST).At(1, 0).Span(1, 2).Width(200).Height(150));
    t.Add(GroupBox(kButtons, "").At(1, 2));
    t.Add(Button(IDC_NEW, "&New").In(kButtons).At(0, 0));
    t.Add(Button(IDC_EDIT, "E&dit").In(kButtons).At(1, 0));
    t.Add(Button(IDC_DELETE, "De&lete").In(kButtons).At(2, 0));
    t.Add(Button(IDCANCEL, "&Close").In(kButtons).At(3, 0));
    // Hidden until the Check command shows it.
    t.Add(GroupBox(kProblems, "Problems").At(2, 0).Span(1, 3).Hidden());
    t.Add(ListView(IDC_PROBLEMS).In(kProblems).At(0, 0).Height(40));
    t.Menu("&File", {MenuCommand(ID_OPEN, "&Open...", "Ctrl+O"),
                     Submenu("Open &Recent", {}, ID_RECENT),
                     MenuCommand(ID_SAVE, "&Save", "Ctrl+S"),
                     MenuSeparator(),
                     MenuCommand(ID_QUIT, "&Quit", "Ctrl+Q")});
    t.Menu("&Edit", {MenuCommand(ID_UNDO, "&Undo", "Ctrl+Z"),
                     MenuCommand(ID_REDO, "&Redo", "Ctrl+Shift+Z, Ctrl+Y"),
                     MenuSeparator(),
                     MenuCommand(IDC_NEW, "&New Weapon", "Ctrl+Shift+N, Insert"),
                     MenuCommand(IDC_EDIT, "&Edit Weapon", "F2, Ctrl+E"),
                     MenuCommand(IDC_DELETE, "&Delete Weapon", "Delete"),
                     MenuCommand(ID_MOVE_UP, "Move &Up", "Ctrl+Up"),
                     MenuCommand(ID_MOVE_DOWN, "Move Do&wn", "Ctrl+Down"),
                     MenuSeparator(),
                     MenuCommand(ID_FIND, "&Find", "Ctrl+F")});
    t.Menu("&Tools", {MenuCommand(ID_CHECK, "&Check", "F7")});
    t.AddShortcut("Esc", ID_CLEAR_FILTER, IDC_FILTER);  // Esc in the filter clears it
    return t;
  }

 protected:
  // Calls the base first, then adds columns and rows. Each row's weight goes to the index
  // InsertItem returned. Focus goes to the list, and the first row starts selected.
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    auto& l = List(IDC_LIST);
    l.SetWholeRowHits(true);
    l.InsertColumn(0, "Name", dlg::Align::Left, 120);
    l.InsertColumn(1, "Weight (kg)", dlg::Align::Right, 90);
    const char* names[] = {"Hammer B-1", "Kestrel AM-3M", "Lance GB-2", "Hammer B-3", "Falcon AG-6"};
    const char* weights[] = {"241", "86", "230", "894", "210"};
    // Weights are stored as text, which is why ShowView converts column 1 with atof.
    for (int i = 0; i < 5; ++i) l.SetItemText(l.InsertItem(i, names[i]), 1, weights[i]);
    l.SelectRow(0);
    l.SetHeaderClicks(true);
    List(IDC_PROBLEMS).InsertColumn(0, "Problem", dlg::Align::Left, 300);
    Item(IDC_FILTER).SetCompletions({"Hammer B-1", "Hammer B-3", "Kestrel AM-3M"});
    SetFocusTo(IDC_LIST);
    SetCaption("Untitled[*] - Sample Editor");
    SetStatusText(0, "5 weapons");
    SetStatusText(1, "row 1");
    SetStatusText(2, "not saved");
    return false;
  }
  // Every id except IDOK goes on to the base handler.
  void OnCommand(int id) override {
    if (id == dlg::IDOK) return;  // Enter does nothing in the list window
    Dialog::OnCommand(id);
  }
};
