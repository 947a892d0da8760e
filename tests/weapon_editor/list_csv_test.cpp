// File > Export CSV... and Import CSV... of the weapon list window, driven
// as a person would: export, change a value in the table, import, and one
// undo brings the document back byte for byte; a table with faults lists
// them in the problems panel and changes nothing; under a filter the export
// takes the rows shown.
#include <gtest/gtest.h>

#include <string>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;

class CsvStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"Hammer B-1", WDT_BOMB, 227.0f}, {"Kestrel AM-3", WDT_MISSILE, 85.4f},
                         {"Tank T-9", WDT_FUEL_TANK, 1000.0f}});
    original_ = ReadBytes(path_);
  }
  void Run(const std::function<void(DialogDriver&)>& story) {
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      host.PickFile(path_);
      d.Keys("Ctrl+O");
      story(d);
      if (d.IsOpen()) d.Press(Key::Escape);
    });
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  // Export CSV... to `csv`; the file dialog's title says which rows.
  void Export(DialogDriver& d, const std::string& csv, std::string* title) {
    host.OnFileDialog([=](dlg::FileDialogDriver& f) {
      *title = f.request.title;
      f.Pick(csv);
    });
    d.ChooseMenu({"File", "Export CSV..."});
  }
  void Import(DialogDriver& d, const std::string& csv, bool deleteMissing = false) {
    host.PickFile(csv);
    host.OnDialog("Import CSV", [=](DialogDriver& o) {
      if (deleteMissing) o.Click(1302);
      o.Click(1303);  // OK
    });
    d.ChooseMenu({"File", "Import CSV..."});
  }

  dlg::GTestHost host;
  std::string path_, original_;
};

TEST_F(CsvStory, ExportChangeImportThenOneUndo) {
  const std::string csv = Data("balance.csv");
  Run([&](DialogDriver& d) {
    std::string title;
    Export(d, csv, &title);
    EXPECT_EQ(title, "Export CSV: all 3 weapons");
    std::string table = ReadBytes(csv);
    const size_t mass = table.find("\r\nHammer B-1,,,227.000000,");
    ASSERT_NE(mass, std::string::npos) << table;
    table.replace(table.find("227.000000", mass), 10, "250");
    table += "Lark L-5,,,12,,,,,,,,,,,,2\r\n";  // a new rocket pod
    WriteBytes(csv, table);
    Import(d, csv);
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank T-9", "Lark L-5"}));
    d.Keys("Ctrl+S");
    EXPECT_NE(ReadBytes(path_).find("Mass=250.000000"), std::string::npos);
    d.ChooseMenu({"Edit", "Undo Import 2 changes from balance.csv"});
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank T-9"}));
    d.Keys("Ctrl+S");
    EXPECT_EQ(ReadBytes(path_), original_);
    d.Keys("Ctrl+Shift+Z");  // and redo takes it again
    EXPECT_EQ(RowNames(d.List(kList)).size(), 4u);
    d.Keys("Ctrl+Z");
  });
}

TEST_F(CsvStory, ATableWithFaultsChangesNothingAndListsThem) {
  const std::string csv = Data("bad.csv");
  WriteBytes(csv, "TypeName,Mass,Colour\nHammer B-1,\"12,5\",\nKestrel AM-3,1,\n");
  Run([&](DialogDriver& d) {
    Import(d, csv, /*deleteMissing=*/true);
    EXPECT_EQ(RowNames(d.List(kList)), (Names{"Hammer B-1", "Kestrel AM-3", "Tank T-9"}));
    const dlg::ListCtrl& problems = d.List(kProblems);
    ASSERT_EQ(problems.GetItemCount(), 2);
    EXPECT_EQ(problems.GetItemText(0, 1), "bad.csv:1:3");
    EXPECT_EQ(problems.GetItemText(0, 2), "Colour");
    EXPECT_EQ(problems.GetItemText(1, 3), "\"12,5\" \u2014 use a decimal point (bad.csv:2)");
    EXPECT_EQ(d.Title().find('*'), std::string::npos);
    EXPECT_FALSE(d.CommandEnabled(CListWindowDlg::IDC_UNDO));
  });
  EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_F(CsvStory, UnderAFilterTheRowsShownAreExported) {
  const std::string csv = Data("shown.csv");
  Run([&](DialogDriver& d) {
    d.Type(kFilter, "hammer");
    std::string title;
    Export(d, csv, &title);
    EXPECT_EQ(title, "Export CSV: the 1 weapon shown");
  });
  const std::string table = ReadBytes(csv);
  EXPECT_NE(table.find("\r\nHammer B-1,"), std::string::npos);
  EXPECT_EQ(table.find("Kestrel"), std::string::npos);
}

}  // namespace
