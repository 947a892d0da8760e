// A list window like the editors' main windows, for the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/dialog.h"

// A main window built from MakeTemplate with a five-row, two-column list. Every list notification
// and the Edit command is appended to events, so tests can check the order they arrived in.
// Closing asks about saving while modified is set.
class CListSampleDlg : public dlg::Dialog {
 public:
  // kGroup is the id of the untitled group box; the three buttons are placed inside it through
  // In(kGroup).
  enum { IDC_LIST = 1000, IDC_EDIT = 1002, IDC_OPEN = 1007, kGroup = 950 };
  std::vector<std::string> events;
  // Counts how many times closing asked the save question; it is raised only when modified is set.
  int prompts = 0;
  bool modified = false;

  CListSampleDlg() : dlg::Dialog(MakeTemplate()) {
    // Click and SetFocus both run SelectionRule after logging, so the list never stays without a
    // selected row after either one.
    MapNotify(IDC_LIST, dlg::Notify::Click, [this] { events.push_back("click"); SelectionRule(); });
    MapNotify(IDC_LIST, dlg::Notify::SetFocus, [this] { events.push_back("focus"); SelectionRule(); });
    MapNotify(IDC_LIST, dlg::Notify::SelChange, [this] { events.push_back("sel"); });
    MapNotify(IDC_LIST, dlg::Notify::DoubleClick, [this] {
      // Logs the row selected at the time of the double click, for example "dblclick 2".
      events.push_back("dblclick " + std::to_string(List(IDC_LIST).GetSelected()));
    });
    MapCommand(IDC_EDIT, [this] { events.push_back("edit"); });
  }
  static dlg::Template MakeTemplate() {
    using namespace dlg;
    Template t("Sample List", 300, 240);
    t.MainWindow();
    t.Add(Label("Sample").At(0, 0));
    t.Add(Label("Maker, Inc.").At(0, 1).AlignText(Align::Right));
    t.Add(ListView(IDC_LIST).At(1, 0).Span(2, 1).Width(200).Height(150));
    t.Add(GroupBox(kGroup, "").At(1, 1));
    t.Add(Button(IDC_EDIT, "Edit").In(kGroup).At(0, 0));
    t.Add(Button(IDC_OPEN, "Open").In(kGroup).At(1, 0));
    t.Add(Button(IDCANCEL, "Close").In(kGroup).At(2, 0));
    return t;
  }

 protected:
  bool OnInitDialog() override {
    Dialog::OnInitDialog();
    auto& l = List(IDC_LIST);
    l.SetWholeRowHits(true);
    l.SetSelectionFrame(true);
    l.InsertColumn(0, "Name", dlg::Align::Left, 125);
    l.InsertColumn(1, "Weight (kg)", dlg::Align::Center, 90);
    // Fills rows "Row0" to "Row4", with the weight column set to 100 times the index: 0, 100, 200,
    // 300 and 400.
    for (int i = 0; i < 5; ++i) {
      int r = l.InsertItem(i, "Row" + std::to_string(i));
      l.SetItemText(r, 1, std::to_string(100 * i));
    }
    return true;
  }
  void OnCommand(int id) override {
    // Enter arrives as IDOK; it is logged and dropped so that it never closes the main window.
    if (id == dlg::IDOK) { events.push_back("enter swallowed"); return; }
    if (id == dlg::IDCANCEL && modified) {
      ++prompts;
      int a = MessageBox("Save changes to Untitled?", "Sample", dlg::MB_YESNOCANCEL | dlg::MB_ICONEXCLAMATION);
      // Only a Cancel answer keeps the window open. Yes and No both fall through to
      // Dialog::OnCommand, and nothing is saved on Yes.
      if (a == dlg::IDCANCEL) return;
    }
    Dialog::OnCommand(id);
  }

 private:
  void SelectionRule() {
    auto& l = List(IDC_LIST);
    // With nothing selected, the last row is chosen, for example row 4 of five. Otherwise the
    // current row is selected again.
    if (l.GetSelectedCount() == 0) l.SelectRow(l.GetItemCount() - 1);
    else l.SelectRow(l.GetSelected());
  }
};
