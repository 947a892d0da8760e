// The fuel tank dialog driven as a person would: New, Edit, the asymmetry
// rule, and what a tank keeps that the dialog does not show (attachment
// groups, nation, years).
#include <functional>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/fuel_tank_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using D = CFuelTankDlg;
using namespace dlgtest;

constexpr const char* kCaption = "Edit Fuel Tank Data";

class FuelTankDlgTest : public DialogStory {
 protected:
  WeaponData* OpenTank(const std::vector<std::string>& keys = FuelTankKeys()) {
    OpenText(Section(1, keys));
    return window.Record(0);
  }
  void Edit(const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kCaption, step);
    EditFuelTank(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
};

TEST_F(FuelTankDlgTest, ShowsOnlyTheFieldsTheRecordHolds) {
  const dlg::Template t = D::MakeTemplate();
  EXPECT_EQ(t.widthDu, 407);
  EXPECT_EQ(t.heightDu, 181);
  std::vector<std::string> labels;
  for (const auto& c : t.controls)
    if (!c.label.empty() && c.kind != dlg::Kind::PushButton) labels.push_back(c.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Weapon Data", "Type", "Full Name", "3D Model Name", "Mass (kg)",
                                              "Diameter (m)", "Length (m)", "Capacity (kg)", "Asymmetrical",
                                              "Right 3D Model Name"}));
}

TEST_F(FuelTankDlgTest, NewWithEveryFieldTypedStoresEachField) {
  // No attachment or mission block: a new tank names no group, nation or year.
  const CommonBlocks common{"PTB-800", "PTB-800 drop tank", "ptb800_left", "96", "0.55", "4.75"};
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    EXPECT_FALSE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    TypeIdentity(d, common);
    d.Type(D::IDC_CAPACITY, "640.5")
        .Click(D::IDC_ASYMMETRICAL);
    EXPECT_TRUE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    d.Type(D::IDC_RIGHT_MODEL_NAME, "ptb800_right").Press(dlg::Key::Enter);
    EXPECT_FALSE(d.IsOpen());
  });
  NewFuelTank(window);
  ASSERT_TRUE(host.Finished());
  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].type, "Fuel Tank");
  const WeaponData* r = window.Record(0);
  ExpectCommon(*r, common);
  EXPECT_EQ(r->FuelTank.MaxFuelAmount, 640.5f);
  EXPECT_EQ(r->FuelTank.Asymmetrical, 1);
  EXPECT_STREQ(r->FuelTank.RightModelName, "ptb800_right");
  // A new tank names no attachment group, nation or years: fit for every
  // group, as its text (AttachmentType=) reads back.
  EXPECT_EQ(r->WeaponFlags, static_cast<uint32_t>(WF_ALL_GROUPS));
  EXPECT_EQ(r->WeaponDataType, WDT_FUEL_TANK);
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_FUEL_TANK));
  // Saved, it says "every group", as any record without a group does.
  EXPECT_NE(Saved("tank.ini").find("AttachmentType=\r\n"), std::string::npos);
}

TEST_F(FuelTankDlgTest, EditThatChangesNothingGivesTheSameBytes) {
  WeaponData* r = OpenTank();
  ASSERT_EQ(r->WeaponFlags, static_cast<uint32_t>(WF_NATO));
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) {
    EXPECT_EQ(d.Text(D::IDC_CAPACITY), "1123.46");
    EXPECT_TRUE(d.Checked(D::IDC_ASYMMETRICAL));
    EXPECT_TRUE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    EXPECT_EQ(d.Text(D::IDC_RIGHT_MODEL_NAME), "tank370_right");
    d.Click(D::IDC_OK_BUTTON);
  });
  EXPECT_TRUE(SameBytes(before, *r)) << "differs at " << DiffOffsets(before, *r);
  EXPECT_TRUE(window.modified);
}

TEST_F(FuelTankDlgTest, EditKeepsAttachmentGroupsNationAndYears) {
  WeaponData* r = OpenTank(FuelTankKeys("Tank 370", "NATO, usn"));
  r->WeaponFlags |= WF_SHOW_ROCKETS;  // a bit no tank control stands for is rebuilt
  Edit([](DialogDriver& d) { d.Type(D::IDC_MASS, "150").Type(D::IDC_CAPACITY, "900").Click(D::IDC_OK_BUTTON); });
  EXPECT_EQ(r->Mass, 150.0f);
  EXPECT_EQ(r->FuelTank.MaxFuelAmount, 900.0f);
  EXPECT_EQ(r->WeaponFlags, static_cast<uint32_t>(WF_NATO | WF_USN));
  EXPECT_STREQ(r->NationName, "Sweden");
  EXPECT_EQ(r->StartYear, 1957);
  EXPECT_EQ(r->EndYear, 1999);
  EXPECT_EQ(r->Availability, 2);
  EXPECT_EQ(r->BaseQuantity, 24);
  EXPECT_EQ(r->Exported, 1);
  EXPECT_EQ(r->ExportStartYear, 1965);
  EXPECT_EQ(r->ExportAvailability, 3);
  const std::string text = Saved("kept.ini");
  EXPECT_NE(text.find("AttachmentType=NATO,USN\r\n"), std::string::npos);
  EXPECT_NE(text.find("NationName=Sweden\r\n"), std::string::npos);

  // A tank fit for every group stays so.
  OpenTank(FuelTankKeys("Tank 370", ""));
  Edit([](DialogDriver& d) { d.Type(D::IDC_LENGTH, "5").Click(D::IDC_OK_BUTTON); });
  EXPECT_EQ(window.Record(0)->WeaponFlags, static_cast<uint32_t>(WF_ALL_GROUPS));
}

// Cleared, the record keeps its right model (the text file no longer holds
// it); the next Edit shows the field empty, as it loads it only for an
// asymmetrical tank.
TEST_F(FuelTankDlgTest, AsymmetricalClearKeepsTheRightModelButTheNextEditShowsItEmpty) {
  WeaponData* r = OpenTank();
  Edit([](DialogDriver& d) {
    d.Click(D::IDC_ASYMMETRICAL);
    EXPECT_FALSE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    EXPECT_EQ(d.Text(D::IDC_RIGHT_MODEL_NAME), "tank370_right");
    d.Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->FuelTank.Asymmetrical, 0);
  EXPECT_STREQ(r->FuelTank.RightModelName, "tank370_right");
  Edit([](DialogDriver& d) {
    EXPECT_FALSE(d.Checked(D::IDC_ASYMMETRICAL));
    EXPECT_FALSE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    EXPECT_EQ(d.Text(D::IDC_RIGHT_MODEL_NAME), "");
    d.Click(D::IDC_ASYMMETRICAL);
    EXPECT_TRUE(d.Enabled(D::IDC_RIGHT_MODEL_NAME));
    d.Type(D::IDC_RIGHT_MODEL_NAME, "tank370_r2").Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->FuelTank.Asymmetrical, 1);
  EXPECT_STREQ(r->FuelTank.RightModelName, "tank370_r2");
}

TEST_F(FuelTankDlgTest, CancelChangesNothing) {
  WeaponData* r = OpenTank();
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) { d.Type(D::IDC_CAPACITY, "1").Click(D::IDC_ASYMMETRICAL).Click(dlg::IDCANCEL); });
  EXPECT_TRUE(SameBytes(before, *r));
  EXPECT_FALSE(window.modified);
}

}  // namespace
