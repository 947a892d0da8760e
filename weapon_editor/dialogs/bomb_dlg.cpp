#include "weapon_editor/dialogs/bomb_dlg.h"

#include "weapon_editor/dialogs/guided_store.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {
dlg::PlacementMemory s_bombPlace;
}  // namespace

CBombDlg::CBombDlg() : CWeaponEditDlg(MakeTemplate(), s_bombPlace, true) {
  BindList(
      IDC_GUIDANCE_TYPE, ChoiceLabels(kBombGuidanceTypes), [this] { return GuidanceEntry(m_guidanceType); },
      [this](int entry) { m_guidanceType = GuidanceNumber(entry); });
  BindList(IDC_WARHEAD_TYPE, ChoiceLabels(kWarheadTypes), m_warheadType);
  MapRuleList(IDC_GUIDANCE_TYPE);
}

dlg::Template CBombDlg::MakeTemplate() {
  using namespace dlg;
  // Three columns, read (and tabbed through) column by column: identity over
  // warhead, guidance over attachment, and the mission data beside them.
  Template t("Edit Bomb Data", 432, 306);
  t.StackColumns();
  AddIdentityBlock(t, "Weapon Data", 0, 0);
  t.Add(CheckBox(IDC_RETARDED, "Retarded").In(IDC_WEAPON_GROUP).At(6, 1));
  t.Add(CheckBox(IDC_STREAMLINED, "Streamlined").In(IDC_WEAPON_GROUP).At(7, 1));
  t.Add(CheckBox(IDC_FIN_STABILIZED, "Stabilizing Fins").In(IDC_WEAPON_GROUP).At(8, 1));

  const int w = IDC_WARHEAD_GROUP;
  t.Add(GroupBox(w, "Warhead Data").At(1, 0));
  t.Add(DropDown(IDC_WARHEAD_TYPE, "Warhead Type").In(w).At(0, 0));
  t.Add(Edit(IDC_EXPLOSIVES, "Explosive Mass (kg)").In(w).At(1, 0));
  t.Add(Edit(IDC_FUSING_DISTANCE, "Fuzing Distance (m)").In(w).At(2, 0));
  t.Add(TextField(IDC_EFFECT_CLASS_NAME, "Effect Class Name").In(w).At(3, 0));

  const int g = IDC_GUIDANCE_GROUP;
  t.Add(GroupBox(g, "Guidance Data").At(0, 1));
  t.Add(DropDown(IDC_GUIDANCE_TYPE, "Guidance Type").In(g).At(0, 0));
  t.Add(Edit(IDC_ACCURACY, "Accuracy").In(g).At(1, 0));
  t.Add(Edit(IDC_MAX_TURN_RATE, "Max Turn Rate (g)").In(g).At(2, 0));
  t.Add(Edit(IDC_MAX_LAUNCH_G, "Max Launch G").In(g).At(3, 0));
  t.Add(Edit(IDC_SEEKER_FOV, "Seeker FOV (deg)").In(g).At(4, 0));
  t.Add(Edit(IDC_LAUNCH_RELIABILITY, "Launch Reliability").In(g).At(5, 0));
  t.Add(Edit(IDC_SEEKER_TRACK_RATE, "Seeker Track Rate (deg/sec)").In(g).At(6, 0));
  t.Add(Edit(IDC_ARMING_TIME, "Arming Time (sec)").In(g).At(7, 0));
  t.Add(Edit(IDC_SEEKER_RANGE, "Seeker Range (km)").In(g).At(8, 0));

  AddAttachmentBlock(t, 1, 1, 1, 1, 2);
  AddMissionBlock(t, 0, 2, /*rowSpan=*/2, 1, /*wide=*/false);
  AddButtons(t, false);  // no default button: Enter does nothing
  return t;
}

dlg::PlacementMemory& CBombDlg::Placement() { return s_bombPlace; }

int CBombDlg::GuidanceEntry(int32_t guidanceType) {
  for (int i = 0; i < BOMB_GUIDANCE_COUNT; ++i)
    if (static_cast<int32_t>(kBombGuidanceTypes[i].value) == guidanceType) return i;
  return 0;
}

int32_t CBombDlg::GuidanceNumber(int entry) {
  return entry > 0 && entry < BOMB_GUIDANCE_COUNT ? static_cast<int32_t>(kBombGuidanceTypes[entry].value) : 0;
}

void CBombDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  dx.Check(IDC_RETARDED, m_retarded);
  dx.Check(IDC_STREAMLINED, m_streamlined);
  dx.Check(IDC_FIN_STABILIZED, m_finStabilized);
  DxReal(dx, IDC_EXPLOSIVES, m_explosives);
  DxReal(dx, IDC_FUSING_DISTANCE, m_fusingDistance);
  dx.Text(IDC_EFFECT_CLASS_NAME, m_effectClassName);
  DxReal(dx, IDC_ACCURACY, m_accuracy);
  DxReal(dx, IDC_MAX_TURN_RATE, m_maxTurnRate);
  DxReal(dx, IDC_MAX_LAUNCH_G, m_maxLaunchG);
  DxReal(dx, IDC_SEEKER_FOV, m_seekerFOV);
  DxReal(dx, IDC_LAUNCH_RELIABILITY, m_launchReliability);
  DxReal(dx, IDC_SEEKER_TRACK_RATE, m_seekerTrackRate);
  DxReal(dx, IDC_ARMING_TIME, m_armingTime);
  DxReal(dx, IDC_SEEKER_RANGE, m_seekerRangeKm);
}

void CBombDlg::ApplyRules() {
  CWeaponEditDlg::ApplyRules();
  const bool guided = GetSelection(IDC_GUIDANCE_TYPE) != 0;
  for (int id : kGuidedFields) EnableField(id, guided);
}

void BombToDialog(CBombDlg& d, const WeaponData* r) {
  d.CommonToDialog(r);
  d.m_retarded = (r->WeaponFlags & WF_RETARDED) != 0;
  d.m_streamlined = (r->WeaponFlags & WF_STREAMLINED) != 0;
  d.m_finStabilized = (r->WeaponFlags & WF_FIN_STABILIZED) != 0;
  GuidedToDialog(d, r);
}

void DialogToBomb(WeaponData* r, const CBombDlg& d) {
  d.DialogToCommon(r);
  // Rebuilt from the check boxes; SpinStabilized has no box and keeps what
  // the record held (a new bomb starts without it).
  uint32_t flags = r->WeaponFlags & WF_SPIN_STABILIZED;
  if (d.m_retarded) flags |= WF_RETARDED;
  if (d.m_finStabilized) flags |= WF_FIN_STABILIZED;
  if (d.m_streamlined) flags |= WF_STREAMLINED;
  flags |= d.AttachmentBits();
  r->WeaponFlags = flags;
  DialogToGuided(r, d);
  FinishBombData(r);
}

void NewBomb(WeaponCommandHost& host) { RunNewWeapon<CBombDlg>(host, WDT_BOMB, DialogToBomb); }

void EditBomb(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CBombDlg>(host, id, record, BombToDialog, DialogToBomb);
}
