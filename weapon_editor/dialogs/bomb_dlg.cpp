/*
 * Lays out the bomb edit dialog in three stacked columns. The shared CWeaponEditDlg Load and Store
 * move a record into and out of it.
 */
#include "weapon_editor/dialogs/bomb_dlg.h"

// Store ends with FinishBombData. WF_SPIN_STABILIZED is the flag bit kept from the record, because
// the template gives it no field.
CBombDlg::CBombDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishBombData, WF_SPIN_STABILIZED) {}

FieldTemplate CBombDlg::MakeTemplate() {
  using namespace dlg;
  // Three columns, read (and tabbed through) column by column: identity over
  // warhead, guidance over attachment, and the mission data beside them.
  FieldTemplate t = WeaponTemplate("Edit Bomb Data", 432, 306, WDT_BOMB);
  t.StackColumns();
  AddIdentityBlock(t, "Weapon Data", 0, 0);
  // The second argument of each Field is a key name of kWeaponKeys, such as "Retarded".
  t.Field(IDC_RETARDED, "Retarded").In(IDC_WEAPON_GROUP).At(6, 1);
  t.Field(IDC_STREAMLINED, "Streamlined").In(IDC_WEAPON_GROUP).At(7, 1);
  t.Field(IDC_FIN_STABILIZED, "FinStabilized").In(IDC_WEAPON_GROUP).At(8, 1);

  const int w = IDC_WARHEAD_GROUP;
  t.Add(GroupBox(w, "Warhead Data").At(1, 0));
  t.Field(IDC_WARHEAD_TYPE, "WarheadType").In(w).At(0, 0);
  t.Field(IDC_EXPLOSIVES, "Explosives").In(w).At(1, 0);
  t.Field(IDC_FUSING_DISTANCE, "FusingDistance").In(w).At(2, 0);
  TextField(t, IDC_EFFECT_CLASS_NAME, "EffectClassName").In(w).At(3, 0);

  const int g = IDC_GUIDANCE_GROUP;
  t.Add(GroupBox(g, "Guidance Data").At(0, 1));
  t.Field(IDC_GUIDANCE_TYPE, "GuidanceType").In(g).At(0, 0);
  t.Field(IDC_ACCURACY, "Accuracy").In(g).At(1, 0);
  t.Field(IDC_MAX_TURN_RATE, "MaxTurnRate").In(g).At(2, 0);
  t.Field(IDC_MAX_LAUNCH_G, "MaxLaunchG").In(g).At(3, 0);
  t.Field(IDC_SEEKER_FOV, "SeekerFOV").In(g).At(4, 0);
  t.Field(IDC_LAUNCH_RELIABILITY, "LaunchReliability").In(g).At(5, 0);
  t.Field(IDC_SEEKER_TRACK_RATE, "SeekerTrackRate").In(g).At(6, 0);
  t.Field(IDC_ARMING_TIME, "ArmingTime").In(g).At(7, 0);
  t.Field(IDC_SEEKER_RANGE, "SeekerRange").In(g).At(8, 0);

  // The attachment block sits under guidance in column 1, and the mission block spans both rows of
  // column 2.
  AddAttachmentBlock(t, 1, 1, 1, 1, 2);
  AddMissionBlock(t, 0, 2, /*rowSpan=*/2, 1, /*wide=*/false);
  AddButtons(t, false);  // no default button: Enter does nothing
  return t;
}

void BombToDialog(CBombDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToBomb(WeaponData* r, const CBombDlg& d) { d.Store(r); }
