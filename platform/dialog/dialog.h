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
//   SetMenuText(ID_UNDO, "&Undo Delete Hammer B-1");  EnableCommand(ID_REDO, false);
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
// Driving it in a test (platform/testing/dialog/test_host.h, a test-only
// library): the host hands each window to the next queued step, in the order
// the windows appear.
//
//   dlg::GTestHost host;                                 // test_host_gtest.h
//   host.OnDialog("Edit Sample", [](dlg::DialogDriver& d) {
//     EXPECT_EQ(d.FocusId(), CSampleDlg::IDC_NAME);
//     d.Type(CSampleDlg::IDC_NAME, "Cannon C-20");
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
//
// The framework by topic (this header includes them all):
//   dialog_ids.h            OK, Cancel, the answers, message-box styles, notifications
//   dialog_keys.h           keys, chords ("Ctrl+Shift+Z") and shortcuts
//   dialog_template.h       templates: controls, menus, status bar
//   dialog_control.h        a control's state
//   list_ctrl.h             a list view's state
//   dialog_data_exchange.h  members <-> controls, validation
//   dialog_base.h           the Dialog class
//   window_placement.h      placement, screens, icons
//   common_dialogs.h        message boxes, file dialogs
#pragma once

#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog_base.h"
#include "platform/dialog/dialog_control.h"
#include "platform/dialog/dialog_data_exchange.h"
#include "platform/dialog/dialog_ids.h"
#include "platform/dialog/dialog_keys.h"
#include "platform/dialog/dialog_template.h"
#include "platform/dialog/list_ctrl.h"
#include "platform/dialog/window_placement.h"
