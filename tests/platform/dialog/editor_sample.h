// A main window like the coming editors' list windows, for the tests of
// shortcuts, menus, the status bar, the title mark, drops and the list's view
// order: a filter field, a list, buttons, and commands that log what they did.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

class CEditorSampleDlg : public dlg::Dialog {
 public:
  enum {
    IDC_FILTER = 1100, IDC_LIST = 1101, IDC_NEW = 1102, IDC_EDIT = 1103, IDC_DELETE = 1104, kButtons = 950,
    // Commands without a button.
    ID_UNDO = 2001, ID_REDO = 2002, ID_SAVE = 2003, ID_OPEN = 2004, ID_MOVE_UP = 2005, ID_MOVE_DOWN = 2006,
    ID_FIND = 2007, ID_CLEAR_FILTER = 2008, ID_CHECK = 2009, ID_QUIT = 2010,
  };
  std::vector<std::string> log;

  CEditorSampleDlg() : dlg::Dialog(MakeTemplate()) {
    const std::pair<int, const char*> named[] = {
        {IDC_NEW, "new"},     {IDC_EDIT, "edit"},        {IDC_DELETE, "delete"},     {ID_UNDO, "undo"},
        {ID_REDO, "redo"},    {ID_SAVE, "save"},         {ID_OPEN, "open"},          {ID_MOVE_UP, "up"},
        {ID_MOVE_DOWN, "down"}, {ID_CHECK, "check"},
    };
    for (auto [id, name] : named) MapCommand(id, [this, name = std::string(name)] { log.push_back(name); });
    MapCommand(ID_FIND, [this] { SetFocusTo(IDC_FILTER); });
    MapCommand(ID_CLEAR_FILTER, [this] {
      log.push_back("clear");
      SetItemText(IDC_FILTER, "");
    });
    MapCommand(ID_QUIT, [this] { EndDialog(dlg::IDCANCEL); });
  }

  static dlg::Template MakeTemplate() {
    using namespace dlg;
    Template t("Sample Editor", 320, 240);
    t.MainWindow();
    t.Add(Edit(IDC_FILTER, "Filter").At(0, 0).Width(120));
    t.Add(ListView(IDC_LIST).At(1, 0).Span(1, 2).Width(200).Height(150));
    t.Add(GroupBox(kButtons, "").At(1, 2));
    t.Add(Button(IDC_NEW, "&New").In(kButtons).At(0, 0));
    t.Add(Button(IDC_EDIT, "&Edit").In(kButtons).At(1, 0));
    t.Add(Button(IDC_DELETE, "&Delete").In(kButtons).At(2, 0));
    t.Add(Button(IDCANCEL, "&Close").In(kButtons).At(3, 0));
    t.AddShortcut("Ctrl+Z", ID_UNDO).AddShortcut("Ctrl+Shift+Z, Ctrl+Y", ID_REDO);
    t.AddShortcut("Ctrl+S", ID_SAVE).AddShortcut("Ctrl+O", ID_OPEN).AddShortcut("Ctrl+Q", ID_QUIT);
    t.AddShortcut("Ctrl+Shift+N, Insert", IDC_NEW).AddShortcut("F2, Ctrl+E", IDC_EDIT);
    t.AddShortcut("Delete", IDC_DELETE).AddShortcut("Ctrl+Up", ID_MOVE_UP).AddShortcut("Ctrl+Down", ID_MOVE_DOWN);
    t.AddShortcut("Ctrl+F", ID_FIND).AddShortcut("F7", ID_CHECK);
    t.AddShortcut("Esc", ID_CLEAR_FILTER, IDC_FILTER);  // Esc in the filter clears it
    return t;
  }

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    auto& l = List(IDC_LIST);
    l.SetWholeRowHits(true);
    l.InsertColumn(0, "Name", dlg::Align::Left, 120);
    l.InsertColumn(1, "Weight (kg)", dlg::Align::Right, 90);
    const char* names[] = {"Mk 82", "AIM-9M", "GBU-12", "Mk 84", "AGM-65"};
    const char* weights[] = {"241", "86", "230", "894", "210"};
    for (int i = 0; i < 5; ++i) l.SetItemText(l.InsertItem(i, names[i]), 1, weights[i]);
    l.SelectRow(0);
    SetFocusTo(IDC_LIST);
    return false;
  }
  void OnCommand(int id) override {
    if (id == dlg::IDOK) return;  // Enter does nothing in the list window
    Dialog::OnCommand(id);
  }
};
