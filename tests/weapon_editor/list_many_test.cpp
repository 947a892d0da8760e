// Many weapons at once in the list window, driven through the headless
// backend as a person would: several rows selected (Shift+arrows, Ctrl+click,
// Ctrl+A under a filter), the status bar's count, Ctrl+C as text for a
// spreadsheet, Delete and Copy of a selection as one undo step each, and Set
// Field in its three modes on numbers, units, 16-bit whole numbers and flags,
// a refused value changing nothing, undo and redo byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor_shell/field_text.h"
#include "editor_shell/set_field_dlg.h"
#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;
using SF = CSetFieldDlg;
using Rows = std::vector<int>;

// The text file's value of `key` in section `section` ("" when absent).
std::string KeyIn(const std::string& text, const std::string& section, const std::string& key) {
  const size_t at = text.find("[" + section + "]");
  if (at == std::string::npos) return std::string();
  const size_t end = text.find("\n[", at + 1);
  const std::string body = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  const size_t k = body.find("\n" + key + "=");
  if (k == std::string::npos) return std::string();
  const size_t v = k + key.size() + 2;
  return body.substr(v, body.find_first_of("\r\n", v) - v);
}

// The lines of `after` that differ from those of `before` (same line count).
Names ChangedLines(const std::string& before, const std::string& after) {
  auto lines = [](const std::string& text) {
    Names out;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      out.push_back(text.substr(at, (end == std::string::npos ? text.size() : end) - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
  };
  const Names a = lines(before), b = lines(after);
  if (a.size() != b.size()) return {"<line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size()) + ">"};
  Names changed;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) changed.push_back(b[i].substr(0, b[i].find_last_not_of('\r') + 1));
  return changed;
}

// The file text of a missile's key after its dialog took `typed` for it.
std::string AsTheDialogStores(const char* key, const char* typed) {
  WeaponData* r = CreateWeaponData(WDT_MISSILE);
  const RecordKey* k = FindRecordKey(WeaponKind::Keys(), key, WDT_MISSILE);
  std::string text = "<no key>";
  if (r != nullptr && k != nullptr && StoreShownText(WholeField(*k), typed, r, nullptr)) text = KeyFileText(*k, 0, r);
  DestroyWeaponData(r);
  return text;
}

class ManyStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WeaponList list;
    struct Made {
      const char* name;
      int32_t type;
      float mass;
      float seekerRange;  // metres
      int16_t startYear;
    };
    const Made made[] = {{"Hammer B-1", WDT_BOMB, 227.0f, 0.0f, 1971},
                          {"Kestrel AM-3", WDT_MISSILE, 85.5f, 12500.0f, 1975},
                          {"Kestrel AM-7", WDT_MISSILE, 152.0f, 40000.0f, 32767},
                          {"Drum T-40", WDT_FUEL_TANK, 1000.0f, 0.0f, 1980},
                          {"Hammer B-4", WDT_BOMB, 907.0f, 0.0f, 1976}};
    for (const Made& s : made) {
      WeaponData* r = CreateWeaponData(s.type);
      ASSERT_NE(r, nullptr);
      std::strncpy(r->TypeName, s.name, sizeof r->TypeName - 1);
      r->Mass = s.mass;
      r->StartYear = s.startYear;
      if (s.type == WDT_MISSILE) {
        r->Guided.SeekerRange = s.seekerRange;
        r->Guided.GuidanceType = 10;  // a heat seeker: the seeker range is enabled
      }
      FinishWeaponData(r);
      FinishAttachmentGroups(r);
      list.Append(r);
    }
    ASSERT_EQ(WriteRecordFile(list, path_.c_str(), nullptr), 1);
    original_ = ReadBytes(path_);
    originalDat_ = ReadBytes(Data("weapons.dat"));
  }
  void Run(const std::function<void(DialogDriver&)>& story) {
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(CListWindowDlg::IDC_FILE_OPEN);
      story(d);
      if (d.IsOpen()) d.Focus(kList).Press(Key::Escape);
    });
    host.PickFile(path_);
    window.DoModal();
    EXPECT_TRUE(host.Finished());
  }
  // Set Field through its dialog: the field chosen by its label, the value
  // typed, the mode clicked, OK.
  void SetField(DialogDriver& d, const std::string& field, const std::string& value, int mode = SF::IDC_SF_SET) {
    host.OnDialog("Set Field", [=](DialogDriver& s) {
      s.Choose(SF::IDC_SF_FIELD, field).Type(SF::IDC_SF_VALUE, value).Click(mode).Click(SF::IDC_SF_OK);
    });
    d.Keys("Ctrl+Shift+E");
  }
  const dlg::ListCtrl& List(DialogDriver& d) { return d.List(kList); }
  void Save(DialogDriver& d) { d.Click(kSave); }
  std::string Saved() { return ReadBytes(path_); }

  dlg::GTestHost host;
  CStowmasterDlg window;
  std::string path_, original_, originalDat_;
};

TEST_F(ManyStory, ShiftArrowsCtrlClickTheStatusBarAndTheCommandsOffered) {
  Run([&](DialogDriver& d) {
    d.Focus(kList).Keys("Shift+Down").Keys("Shift+Down");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 1, 2}));
    EXPECT_EQ(d.Status(kRow), "3 of 5 weapons selected");
    EXPECT_FALSE(d.MenuEnabled({"Edit", "Move Up"}));  // the moves act on one row only
    EXPECT_FALSE(d.MenuEnabled({"Edit", "Move Down"}));
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Set Field..."}));
    // Edit (F2) with several rows selected opens Set Field.
    host.OnDialog("Set Field", [](DialogDriver& s) { s.Click(dlg::IDCANCEL); });
    d.Keys("F2");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 1, 2}));
    d.ClickRowWith("Ctrl", kList, 1);  // Kestrel AM-3 out
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 2}));
    d.ClickRowWith("Ctrl", kList, 4);
    EXPECT_EQ(d.Status(kRow), "3 of 5 weapons selected");
    // Ctrl+C: the selected rows' shown columns, a header row first, for a spreadsheet.
    d.Keys("Ctrl+C");
    EXPECT_EQ(host.Clipboard(),
              "Name\tData Type\tStation\tWeight (kg)\n"
              "Hammer B-1\tBomb\t\t227\n"
              "Kestrel AM-7\tMissile\t\t152\n"
              "Hammer B-4\tBomb\t\t907\n");
    d.ClickRow(kList, 3);  // one row again: its number, and the moves are back
    EXPECT_EQ(d.Status(kRow), "row 4");
    EXPECT_TRUE(d.MenuEnabled({"Edit", "Move Up"}));
  });
}

TEST_F(ManyStory, CtrlAUnderAFilterSelectsTheShownRowsAndTheFilterDropsHiddenOnes) {
  Run([&](DialogDriver& d) {
    d.Type(kFilter, "kestrel").Focus(kList).Keys("Ctrl+A");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{1, 2}));
    EXPECT_EQ(d.Status(kRow), "2 of 5 weapons selected");
    d.Type(kFilter, "kestrel am-7");  // AM-3 is hidden: it leaves the selection
    EXPECT_EQ(window.SelectedRecordRows(), Rows{2});
    d.Type(kFilter, "").Focus(kList).Keys("Ctrl+A");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 1, 2, 3, 4}));
  });
}

TEST_F(ManyStory, DeleteAndCopyOfASelectionAreOneStepEachAndUndoRestoresTheSelection) {
  Run([&](DialogDriver& d) {
    d.ClickRow(kList, 1).ClickRowWith("Ctrl", kList, 3).ClickRowWith("Ctrl", kList, 4);
    d.Keys("Delete");
    EXPECT_EQ(RowNames(List(d)), (Names{"Hammer B-1", "Kestrel AM-7"}));
    EXPECT_EQ(window.Document().UndoName(), "Delete 3 weapons");
    window.SendCommand(CListWindowDlg::IDC_UNDO);
    EXPECT_EQ(RowNames(List(d)), (Names{"Hammer B-1", "Kestrel AM-3", "Kestrel AM-7", "Drum T-40", "Hammer B-4"}));
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{1, 3, 4}));  // the selection the step had
    EXPECT_FALSE(window.IsModified());
    // Copies go to the end in file order, selected, as one step.
    d.ClickRow(kList, 4).ClickRowWith("Ctrl", kList, 0);
    d.Keys("Ctrl+D");
    EXPECT_EQ(window.Document().UndoName(), "Copy 2 weapons");
    EXPECT_EQ(List(d).GetItemText(5, 0), "Copy of Hammer B-1");
    EXPECT_EQ(List(d).GetItemText(6, 0), "Copy of Hammer B-4");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{5, 6}));
    window.SendCommand(CListWindowDlg::IDC_UNDO);
    EXPECT_EQ(List(d).GetItemCount(), 5);
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 4}));
    window.SendCommand(CListWindowDlg::IDC_REDO);
    EXPECT_EQ(List(d).GetItemCount(), 7);
    window.SendCommand(CListWindowDlg::IDC_UNDO);
    Save(d);
  });
  EXPECT_EQ(Saved(), original_);
}

TEST_F(ManyStory, SetToOnThreeRecordsIsOneStepAndUndoGivesBackEveryByte) {
  Run([&](DialogDriver& d) {
    d.Focus(kList).Keys("Shift+Down").Keys("Shift+Down");
    SetField(d, "Mass (kg)", "100");
    EXPECT_EQ(window.Document().UndoName(), "Set Mass (kg) on 3 weapons");
    EXPECT_EQ(window.SelectedRecordRows(), (Rows{0, 1, 2}));  // the selection stays
    // The step holds one copy of each changed record's bytes, no more.
    const UndoStep* step = window.Document().Steps().NextUndo();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->parts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(step->parts[i].before.bytes.size(), WeaponKind::Size(*window.Records().At(static_cast<int>(i))));
      EXPECT_TRUE(step->parts[i].after.bytes.empty());
    }
    Save(d);
    const std::string saved = Saved();
    EXPECT_EQ(KeyIn(saved, "WeaponData001", "Mass"), "100.000000");
    EXPECT_EQ(KeyIn(saved, "WeaponData002", "Mass"), "100.000000");
    EXPECT_EQ(KeyIn(saved, "WeaponData003", "Mass"), "100.000000");
    EXPECT_EQ(KeyIn(saved, "WeaponData004", "Mass"), "1000.000000");
    EXPECT_EQ(KeyIn(saved, "WeaponData005", "Mass"), "907.000000");
    window.SendCommand(CListWindowDlg::IDC_UNDO);
    Save(d);
    EXPECT_EQ(Saved(), original_);
    EXPECT_EQ(ReadBytes(Data("weapons.dat")), originalDat_);
    window.SendCommand(CListWindowDlg::IDC_REDO);
    Save(d);
    EXPECT_EQ(Saved(), saved);
  });
}

TEST_F(ManyStory, AddAndMultiplyInTheFieldsUnitsAndWholeNumbersAtTheirLimits) {
  Run([&](DialogDriver& d) {
    // Kilometres: each seeker range 1.5 km longer; only the missiles have it.
    d.Focus(kList).Keys("Ctrl+A");
    host.OnDialog("Set Field", [](DialogDriver& s) {
      const std::vector<std::string>& entries = s.Entries(SF::IDC_SF_FIELD);
      EXPECT_NE(std::find(entries.begin(), entries.end(), "Seeker Range (km) (2 of 5)"), entries.end())
          << ::testing::PrintToString(entries);
      EXPECT_EQ(std::find(entries.begin(), entries.end(), "Name"), entries.end());  // names stay unique
      s.Choose(SF::IDC_SF_FIELD, "Seeker Range (km) (2 of 5)").Type(SF::IDC_SF_VALUE, "1.5").Click(SF::IDC_SF_ADD);
      EXPECT_EQ(s.Text(SF::IDC_SF_PREVIEW), "Seeker Range (km) of 5 weapons: 12.5 \u2026 40 \u2192 14 \u2026 41.5");
      s.Click(SF::IDC_SF_OK);
    });
    d.Keys("Ctrl+Shift+E");
    EXPECT_EQ(window.Document().UndoName(), "Set Seeker Range (km) on 2 weapons");
    // Multiply: every mass by 1.1.
    SetField(d, "Mass (kg)", "1.1", SF::IDC_SF_MULTIPLY);
    Save(d);
    const std::string saved = Saved();
    // What the missile dialog stores for 14 and 41.5 km typed.
    EXPECT_EQ(KeyIn(saved, "WeaponData002", "SeekerRange"), AsTheDialogStores("SeekerRange", "14"));
    EXPECT_EQ(KeyIn(saved, "WeaponData003", "SeekerRange"), AsTheDialogStores("SeekerRange", "41.5"));
    EXPECT_EQ(KeyIn(saved, "WeaponData004", "Mass"), "1100.000000");
    // A 16-bit whole number: 32767 + 1 is refused, naming the record; nothing changes.
    host.OnDialog("Set Field", [](DialogDriver& s) {
      s.Choose(SF::IDC_SF_FIELD, "Start Year").Type(SF::IDC_SF_VALUE, "1").Click(SF::IDC_SF_ADD).Click(SF::IDC_SF_OK);
      EXPECT_TRUE(s.IsOpen());  // the dialog stays for another value
      s.Type(SF::IDC_SF_VALUE, "-1").Click(SF::IDC_SF_OK);
    });
    host.ExpectBox("Kestrel AM-7: Start Year: enter a whole number from -32768 to 32767.", dlg::IDOK);
    d.Keys("Ctrl+Shift+E");
    Save(d);
    EXPECT_EQ(KeyIn(Saved(), "WeaponData003", "StartYear"), "32766");
    EXPECT_EQ(KeyIn(Saved(), "WeaponData001", "StartYear"), "1970");
    // Multiply on a whole number rounds half away from zero: 1979 * 0.5 = 989.5 -> 990.
    SetField(d, "Start Year", "0.5", SF::IDC_SF_MULTIPLY);
    Save(d);
    EXPECT_EQ(KeyIn(Saved(), "WeaponData001", "StartYear"), "985");
    EXPECT_EQ(KeyIn(Saved(), "WeaponData004", "StartYear"), "990");
    EXPECT_EQ(KeyIn(Saved(), "WeaponData005", "StartYear"), "988");
  });
}

TEST_F(ManyStory, ARefusedValueLeavesEverythingAsItWas) {
  Run([&](DialogDriver& d) {
    d.Focus(kList).Keys("Ctrl+A");
    host.OnDialog("Set Field", [](DialogDriver& s) {
      s.Choose(SF::IDC_SF_FIELD, "Seeker Range (km) (2 of 5)").Type(SF::IDC_SF_VALUE, "far").Click(SF::IDC_SF_OK);
      s.Choose(SF::IDC_SF_FIELD, "Mass (kg)").Type(SF::IDC_SF_VALUE, "0,9").Click(SF::IDC_SF_OK);
      s.Click(dlg::IDCANCEL);
    });
    host.ExpectBox("Seeker Range (km): enter a number.", dlg::IDOK);
    host.ExpectBox("Mass (kg): enter a number with a decimal point: 0.9, not 0,9.", dlg::IDOK);
    d.Keys("Ctrl+Shift+E");
    EXPECT_FALSE(window.IsModified());
    EXPECT_FALSE(window.Document().CanUndo());
    Save(d);
  });
  EXPECT_EQ(Saved(), original_);
}

TEST_F(ManyStory, FlagsAreSetRecordByRecordAndTheRestOfEachRecordStays) {
  Run([&](DialogDriver& d) {
    d.ClickRow(kList, 0).ClickRowWith("Ctrl", kList, 4);  // the two bombs
    SetField(d, "Streamlined", "1");
    EXPECT_EQ(window.Document().UndoName(), "Set Streamlined on 2 weapons");
    Save(d);
    const std::string saved = Saved();
    EXPECT_EQ(KeyIn(saved, "WeaponData001", "Streamlined"), "TRUE");
    EXPECT_EQ(KeyIn(saved, "WeaponData005", "Streamlined"), "TRUE");
    // Only those two lines changed in the text file.
    EXPECT_EQ(ChangedLines(original_, saved), (Names{"Streamlined=TRUE", "Streamlined=TRUE"}));
  });
}

}  // namespace

namespace {

using namespace shelltest;
using namespace weaponlist;

// The list's column headings, in order.
Names Headings(const dlg::ListCtrl& list) {
  Names out;
  for (int c = 0; c < list.ColumnCount(); ++c) out.push_back(list.GetColumn(c).caption);
  return out;
}

class ColumnStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("weapons.ini");
    WriteWeapons(path_, {{"Hammer B-1", WDT_BOMB, 227.0f}, {"Drum T-40", WDT_FUEL_TANK, 1000.0f},
                         {"Hammer B-4", WDT_BOMB, 907.5f}});
  }
  void Run(const std::function<void(DialogDriver&)>& story) {
    dlg::GTestHost host;
    CStowmasterDlg window;
    host.OnDialog("Stowmaster", [&](DialogDriver& d) {
      d.Click(CListWindowDlg::IDC_FILE_OPEN);
      story(d);
      if (d.IsOpen()) d.Focus(kList).Press(Key::Escape);
    });
    host.PickFile(path_);
    host_ = &host;
    window.DoModal();
    shown_ = window.ShownColumns();
    EXPECT_TRUE(host.Finished());
    host_ = nullptr;
  }
  dlg::GTestHost* host_ = nullptr;
  std::string path_;
  Names shown_;
};

TEST_F(ColumnStory, ChosenColumnsShowTheDialogsFormSortAsNumbersMoveAndSurviveARestart) {
  Run([&](DialogDriver& d) {
    EXPECT_EQ(Headings(d.List(kList)), (Names{"Name", "Data Type", "Station", "Weight (kg)"}));
    // A right-click on the header offers every field; "Diameter (m)" is checked.
    host_->OnDialog("Columns", [](DialogDriver& c) {
      const dlg::ListCtrl& fields = c.List(CColumnsDlg::IDC_COL_LIST);
      int diameter = -1, mass = -1;
      for (int r = 0; r < fields.GetItemCount(); ++r) {
        if (fields.GetItemText(r, 1) == "Diameter (m)") diameter = r;
        if (fields.GetItemText(r, 1) == "Weight (kg)") mass = r;
      }
      ASSERT_GE(diameter, 0);
      EXPECT_EQ(fields.GetItemText(mass, 0), "\u2713");  // shown now
      c.DoubleClickRow(CColumnsDlg::IDC_COL_LIST, diameter);
      c.ClickRow(CColumnsDlg::IDC_COL_LIST, mass).Click(CColumnsDlg::IDC_COL_TOGGLE);  // hidden
      c.Click(CColumnsDlg::IDC_COL_OK);
    });
    d.RightClickHeader(kList, 1);
    EXPECT_EQ(Headings(d.List(kList)), (Names{"Name", "Data Type", "Station", "Diameter (m)"}));
    // A field a row's type does not have shows empty: the fuel tank has a diameter too, so
    // the rack-only "Length Limit (m)" is the test of that.
    host_->OnDialog("Columns", [](DialogDriver& c) {
      const dlg::ListCtrl& fields = c.List(CColumnsDlg::IDC_COL_LIST);
      for (int r = 0; r < fields.GetItemCount(); ++r)
        if (fields.GetItemText(r, 1) == "Length Limit (m)") c.DoubleClickRow(CColumnsDlg::IDC_COL_LIST, r);
      c.Click(CColumnsDlg::IDC_COL_OK);
    });
    d.ChooseMenu({"View", "Columns..."});
    EXPECT_EQ(d.Row(kList, 0), (Names{"Hammer B-1", "Bomb", "", "0", ""}));
    // Dragging a header moves its column.
    d.DragHeader(kList, 3, 0);
    EXPECT_EQ(Headings(d.List(kList)), (Names{"Diameter (m)", "Name", "Data Type", "Station", "Length Limit (m)"}));
    EXPECT_EQ(d.Row(kList, 1)[1], "Drum T-40");
  });
  EXPECT_EQ(shown_, (Names{"Diameter", "TypeName", "WeaponDataType", "Station", "LengthLimit"}));
  const std::string settings = ReadBytes(Start("Stowmaster.ini"));
  EXPECT_NE(settings.find("Columns=Diameter,TypeName,WeaponDataType,Station,LengthLimit"), std::string::npos) << settings;
  EXPECT_NE(settings.find("ColumnWidths=90,125,90,90,90"), std::string::npos) << settings;
  // The next start shows the same columns.
  Run([&](DialogDriver& d) {
    EXPECT_EQ(Headings(d.List(kList)), (Names{"Diameter (m)", "Name", "Data Type", "Station", "Length Limit (m)"}));
  });
}

TEST_F(ColumnStory, WithoutColumnsTheFourColumnsShowAndNothingIsWrittenForThem) {
  Run([&](DialogDriver& d) {
    EXPECT_EQ(Headings(d.List(kList)), (Names{"Name", "Data Type", "Station", "Weight (kg)"}));
  });
  const std::string settings = ReadBytes(Start("Stowmaster.ini"));
  EXPECT_EQ(settings.find("Columns="), std::string::npos) << settings;
}

}  // namespace
