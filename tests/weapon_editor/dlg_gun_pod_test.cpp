// The gun pod dialog driven as a person would: New, Edit, the eject rule
// (both eject vectors follow "Eject Shells") and what it stores.
#include <functional>
#include <string>

#include "dlg_all_types_support.h"
#include "weapon_editor/dialogs/gun_pod_dlg.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {

using dlg::DialogDriver;
using D = CGunPodDlg;
using namespace dlgtest;

// Caption the host matches to hand each queued step to the gun pod dialog when that dialog opens.
constexpr const char* kCaption = "Edit Gun Pod Data";

// Checks every id in D::kEjectFields against one enabled state, and puts the failing id in the
// failure message so a broken field can be named.
void ExpectEjectFields(DialogDriver& d, bool enabled) {
  for (int id : D::kEjectFields) EXPECT_EQ(d.Enabled(id), enabled) << "field " << id;
}

// Each test loads a one-record text through OpenPod and then drives one dialog per queued step.
class GunPodDlgTest : public DialogStory {
 protected:
  // Loads a single gun pod section with "Sleeve GP-23" and "WP,USAF". The record's stored eject
  // vectors are loaded only when `eject` is true. Returns record 0.
  WeaponData* OpenPod(bool eject = true) {
    OpenText(Section(1, GunPodKeys("Sleeve GP-23", "WP,USAF", eject)));
    return window.Record(0);
  }
  // The step is queued before EditGunPod opens the dialog, because the host runs it only when a
  // window with kCaption appears. Finished then confirms that every queued step and box was used.
  void Edit(const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(kCaption, step);
    EditGunPod(window, window.document.IdAt(0), window.Record(0));
    EXPECT_TRUE(host.Finished());
  }
};

TEST_F(GunPodDlgTest, NewWithEveryFieldTypedStoresEachField) {
  // Flags WF_WP | WF_USAF come from the typed groups. The test expects both roles to be added on
  // top of them when the record is stored.
  const CommonBlocks common{"GPU-5/A", "GPU-5/A 30 mm gun pod", "gpu5", "862", "0.6", "4.3", WF_WP | WF_USAF,
                            "USA", "1985", "2005", "Very Common", "6", true, "1990", "Common"};
  // A new pod starts with the focus on the name, Eject Shells cleared and the eject fields
  // disabled. Clicking the box must enable them before typing into them.
  host.OnDialog(kCaption, [&](DialogDriver& d) {
    EXPECT_EQ(d.FocusId(), D::IDC_TYPE_NAME);
    EXPECT_FALSE(d.Checked(D::IDC_EJECT_SHELLS));
    ExpectEjectFields(d, false);
    TypeIdentity(d, common);
    d.Type(D::IDC_GUN_NAME, "Cannon C-31")
        .Type(D::IDC_MAX_ROUNDS, "353")
        .Click(D::IDC_EJECT_SHELLS);
    ExpectEjectFields(d, true);
    const int vectors[] = {D::IDC_MUZZLE_POSITION, D::IDC_AIM_DIRECTION, D::IDC_EJECT_POSITION,
                           D::IDC_LIGHT_POSITION, D::IDC_EJECT_VELOCITY};
    for (int v = 0; v < 5; ++v)
      for (int axis = 0; axis < 3; ++axis)
        d.Type(vectors[v] + axis, std::to_string(v + 1) + "." + std::to_string(axis + 1));
    TypeGroupsAndMission(d, common);
    // Enter closes the dialog the same way OK does.
    d.Press(dlg::Key::Enter);
    EXPECT_FALSE(d.IsOpen());
  });
  NewGunPod(window);
  ASSERT_TRUE(host.Finished());

  ASSERT_EQ(window.RowCount(), 1);
  EXPECT_EQ(window.rows[0].type, "Gun Pod");
  EXPECT_TRUE(window.modified);
  const WeaponData* r = window.Record(0);
  ExpectCommon(*r, common);
  EXPECT_STREQ(r->GunPod.GunTypeName, "Cannon C-31");
  EXPECT_EQ(r->GunPod.MaxRounds, 353);
  EXPECT_EQ(r->GunPod.EjectShells, 1);
  ExpectVector(r->GunPod.MuzzlePosition, 1.1f, 1.2f, 1.3f);
  ExpectVector(r->GunPod.AimDirection, 2.1f, 2.2f, 2.3f);
  ExpectVector(r->GunPod.EjectPosition, 3.1f, 3.2f, 3.3f);
  ExpectVector(r->GunPod.LightPosition, 4.1f, 4.2f, 4.3f);
  ExpectVector(r->GunPod.EjectVelocity, 5.1f, 5.2f, 5.3f);
  // The stored flags are the typed groups plus both roles, even though no role was ticked.
  EXPECT_EQ(r->WeaponFlags, WF_WP | WF_USAF | WF_AIR_TO_AIR | WF_AIR_TO_GROUND);
  EXPECT_EQ(r->WeaponDataType, WDT_GUN_POD);
  EXPECT_EQ(r->StationClass, static_cast<uint32_t>(SC_GUN_POD));
  EXPECT_EQ(r->ReleaseDelay, 0.0f);
  // These reserved words are set to fixed values by New: -1 and 0.
  EXPECT_EQ(r->GunPod.Reserved540, -1);
  EXPECT_EQ(r->GunPod.Reserved544, 0);
}

TEST_F(GunPodDlgTest, EditThatChangesNothingGivesTheSameBytes) {
  // Both eject states are run because the dialog shows eject values only for a pod that ejects.
  // The other pod shows zeros, yet OK must still leave the hidden stored values untouched.
  for (bool eject : {true, false}) {
    SCOPED_TRACE(eject ? "ejects shells" : "keeps its shells");
    WeaponData* r = OpenPod(eject);
    const WeaponData& before = Snapshot(r);
    Edit([&](DialogDriver& d) {
      EXPECT_EQ(d.Text(D::IDC_GUN_NAME), "Cannon C-20A");
      EXPECT_EQ(d.Text(D::IDC_MAX_ROUNDS), "1200");
      // The text shows the loaded float in six significant digits.
      EXPECT_EQ(d.Text(D::IDC_AIM_DIRECTION + 2), "0.999848");
      EXPECT_EQ(d.Text(D::IDC_EJECT_POSITION + 2), eject ? "1.33333" : "0");
      EXPECT_EQ(d.Text(D::IDC_EJECT_VELOCITY), eject ? "3.5" : "0");
      EXPECT_EQ(d.Checked(D::IDC_EJECT_SHELLS), eject);
      d.Click(D::IDC_OK_BUTTON);
    });
    // SameBytes compares the whole record. On failure, DiffOffsets lists where it changed.
    EXPECT_TRUE(SameBytes(before, *r)) << "differs at " << DiffOffsets(before, *r);
  }
}

TEST_F(GunPodDlgTest, BothEjectVectorsFollowEjectShells) {
  OpenPod(true);
  Edit([](DialogDriver& d) {
    ExpectEjectFields(d, true);
    d.Click(D::IDC_EJECT_SHELLS);
    ExpectEjectFields(d, false);
    EXPECT_EQ(d.Text(D::IDC_EJECT_VELOCITY), "3.5");  // disabled fields keep what they show
    d.Click(D::IDC_EJECT_SHELLS);
    ExpectEjectFields(d, true);
    // Escape closes without storing, so each reopening starts from the record as it was loaded.
    d.Press(dlg::Key::Escape);
  });
  // Reloads with a pod that keeps its shells. Here the fields start disabled, and one click
  // enables them.
  OpenPod(false);
  Edit([](DialogDriver& d) {
    ExpectEjectFields(d, false);
    d.Click(D::IDC_EJECT_SHELLS);
    ExpectEjectFields(d, true);
    d.Press(dlg::Key::Escape);
  });
}

// Cleared, the record keeps its eject vectors (the text file no longer holds
// them) and takes nothing typed there; the next Edit shows them as 0, as the
// dialog loads them only for a pod that ejects shells.
TEST_F(GunPodDlgTest, ClearingEjectShellsKeepsTheRecordsVectorsAndTheNextEditShowsZero) {
  WeaponData* r = OpenPod(true);
  const WeaponData& before = Snapshot(r);
  Edit([](DialogDriver& d) {
    d.Type(D::IDC_EJECT_POSITION, "7").Type(D::IDC_EJECT_VELOCITY + 1, "8");  // dropped below
    d.Click(D::IDC_EJECT_SHELLS).Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->GunPod.EjectShells, 0);
  EXPECT_EQ(std::memcmp(r->GunPod.EjectPosition, before.GunPod.EjectPosition, 24), 0);
  ExpectVector(r->GunPod.EjectVelocity, before.GunPod.EjectVelocity[0], before.GunPod.EjectVelocity[1],
               before.GunPod.EjectVelocity[2]);
  // The box is ticked again and the fields show the zeros they were loaded with. OK stores all six
  // typed values, so the old vectors are replaced by zeros and -4.5.
  Edit([](DialogDriver& d) {
    d.Click(D::IDC_EJECT_SHELLS);
    for (int id : D::kEjectFields) EXPECT_EQ(d.Text(id), "0");
    d.Type(D::IDC_EJECT_VELOCITY + 2, "-4.5").Click(D::IDC_OK_BUTTON);
  });
  EXPECT_EQ(r->GunPod.EjectShells, 1);
  ExpectVector(r->GunPod.EjectPosition, 0, 0, 0);
  ExpectVector(r->GunPod.EjectVelocity, 0, 0, -4.5f);
}

// "2,5" uses a comma, so it does not parse as a number.
TEST_F(GunPodDlgTest, AFieldThatDoesNotParseStaysEnabledUntilMended) {
  OpenPod(true);
  host.OnDialog(kCaption, [](DialogDriver& d) {
    d.Type(D::IDC_EJECT_VELOCITY + 1, "2,5").Click(D::IDC_EJECT_SHELLS);
    // The click took every value first: the message came and the focus went to the bad field.
    EXPECT_EQ(d.FocusId(), D::IDC_EJECT_VELOCITY + 1);
    // The click still cleared the box and disabled the other eject fields. Only the field that
    // failed stays enabled so it can be mended.
    EXPECT_FALSE(d.Checked(D::IDC_EJECT_SHELLS));
    EXPECT_TRUE(d.Enabled(D::IDC_EJECT_VELOCITY + 1));
    EXPECT_FALSE(d.Enabled(D::IDC_EJECT_VELOCITY));
    EXPECT_FALSE(d.Enabled(D::IDC_EJECT_POSITION));
    // Once mended, one click ticks the box and enables the fields, and a second click clears it
    // and disables all of them, the mended one included.
    d.Type(D::IDC_EJECT_VELOCITY + 1, "2.5").Click(D::IDC_EJECT_SHELLS).Click(D::IDC_EJECT_SHELLS);
    ExpectEjectFields(d, false);
    d.Press(dlg::Key::Escape);
  });
  // The error box is queued ahead of the dialog run and is answered with OK. Its text names the
  // field and shows both the rejected value and the accepted form.
  host.ExpectBox("Eject Shell Velocity (Y): enter a number with a decimal point: 2.5, not 2,5.", dlg::IDOK);
  EditGunPod(window, window.document.IdAt(0), window.Record(0));
  EXPECT_TRUE(host.Finished());
}

// Max Rounds is stored as typed, with no upper or lower bound, and OK rebuilds the flags from the
// dialog alone.
TEST_F(GunPodDlgTest, AmmoIsNotLimitedAndFlagsAreTheGroupsAndBothRoles) {
  WeaponData* r = OpenPod(false);
  r->WeaponFlags |= WF_SHOW_ROCKETS | WF_STREAMLINED;  // bits no gun pod control stands for
  Edit([](DialogDriver& d) { d.Type(D::IDC_MAX_ROUNDS, "100000").Tick(D::IDC_USN, true).Click(D::IDC_OK_BUTTON); });
  EXPECT_EQ(r->GunPod.MaxRounds, 100000);
  EXPECT_EQ(r->WeaponFlags, WF_WP | WF_USAF | WF_USN | WF_AIR_TO_AIR | WF_AIR_TO_GROUND);
  Edit([](DialogDriver& d) { d.Type(D::IDC_MAX_ROUNDS, "-5").Click(D::IDC_OK_BUTTON); });
  EXPECT_EQ(r->GunPod.MaxRounds, -5);
}

}  // namespace
