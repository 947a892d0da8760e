#include "weapon_editor/dialogs/missile_dlg.h"

#include "weapon_editor/dialogs/guided_store.h"
#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {
dlg::PlacementMemory s_missilePlace;

// The target aspects and the frequency coverages: runs of kCapabilities.
constexpr std::span<const KeyChoice> kAspects(kCapabilities + 8, 3);
constexpr std::span<const KeyChoice> kFrequencies(kCapabilities + 11, 5);

// Label and field of one guidance real, laid out two to a row in table order.
struct GuidanceReal {
  int id;
  const char* label;
};
const GuidanceReal kGuidanceReals[] = {
    {CMissileDlg::IDC_ACCURACY, "Accuracy"},
    {CMissileDlg::IDC_MAX_TURN_RATE, "Max Turn Rate (g)"},
    {CMissileDlg::IDC_MAX_LAUNCH_G, "Max Launch G"},
    {CMissileDlg::IDC_SEEKER_FOV, "Seeker FOV"},
    {CMissileDlg::IDC_LAUNCH_RELIABILITY, "Launch Reliability"},
    {CMissileDlg::IDC_SEEKER_GIMBLE_LIMIT, "Seeker Gimble Limit"},
    {CMissileDlg::IDC_LOCKON_CHANCE, "Lock-on Chance"},
    {CMissileDlg::IDC_SEEKER_TRACK_RATE, "Seeker Track Rate"},
    {CMissileDlg::IDC_ARMING_TIME, "Arming Time (sec)"},
    {CMissileDlg::IDC_SEEKER_RANGE, "Seeker Range (km)"},
    {CMissileDlg::IDC_NOISE_REJECTION, "Noise Rejection"},
    {CMissileDlg::IDC_MIN_LAUNCH_RANGE, "Min Launch Range (km)"},
    {CMissileDlg::IDC_CM_REJECTION, "CM Rejection"},
    {CMissileDlg::IDC_MAX_LAUNCH_RANGE, "Max Launch Range (km)"},
    {CMissileDlg::IDC_DURATION, "Duration (sec)"},
};

constexpr int kNumberWidthDu = 55;  // room for "-1.23457e+06"
constexpr int kVectorWidthDu = 55;

}  // namespace

CMissileDlg::CMissileDlg() : CWeaponEditDlg(MakeTemplate(), s_missilePlace, true) {
  // Opening order: warhead, guidance, aspect, frequency (then the availability lists).
  BindList(IDC_WARHEAD_TYPE, ChoiceLabels(std::span(kWarheadTypes, MISSILE_WARHEAD_COUNT)), m_warheadType);
  BindList(IDC_GUIDANCE_TYPE, ChoiceLabels(kGuidanceTypes), m_guidanceType);
  BindList(IDC_ASPECT, ChoiceLabels(kAspects), m_aspect);
  BindList(IDC_FREQUENCY, ChoiceLabels(kFrequencies), m_frequency);
  MapRuleList(IDC_GUIDANCE_TYPE);
  MapRuleTrigger(IDC_SUSTAINER);
}

dlg::Template CMissileDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Missile Data", 632, 391);
  t.StackColumns();

  // Three columns, read (and tabbed through) column by column: identity over
  // mission data, guidance over attachment, warhead over propulsion. The
  // groups of a column span rows of the dialog's grid of their own, so that
  // each column is as tall as its own groups.
  AddIdentityBlock(t, "Weapon Data", 0, 0, /*rowSpan=*/2);
  const int wd = IDC_WEAPON_GROUP;
  t.Add(Edit(IDC_RELEASE_DELAY, "Release Delay (sec)").In(wd).At(6, 0));
  t.Add(CheckBox(IDC_RETARDED, "Retarded").In(wd).At(7, 0));
  t.Add(CheckBox(IDC_STREAMLINED, "Streamlined").In(wd).At(7, 1));
  t.Add(CheckBox(IDC_FIN_STABILIZED, "Stabilizing Fins").In(wd).At(8, 0));
  t.Add(CheckBox(IDC_RAIL_LAUNCHED, "Rail Launched").In(wd).At(8, 1));
  t.Add(CheckBox(IDC_SPIN_STABILIZED, "Spin Stabilized").In(wd).At(9, 0));
  t.Add(CheckBox(IDC_ROCKET_POD, "Rocket Pod").In(wd).At(9, 1));

  AddMissionBlock(t, 2, 0, /*rowSpan=*/2, 1, /*wide=*/false);

  // Guidance: the reals two to a row in table order, each list on a row of
  // its own, the capability boxes two to a row.
  const int g = IDC_GUIDANCE_GROUP;
  t.Add(GroupBox(g, "Guidance Data").At(0, 1).Span(3, 1));
  t.Add(DropDown(IDC_GUIDANCE_TYPE, "Guidance Type").In(g).At(0, 0).Span(1, 3));
  int i = 0;
  for (const GuidanceReal& f : kGuidanceReals) {
    t.Add(Edit(f.id, f.label).In(g).At(1 + i / 2, (i % 2) * 2).Width(kNumberWidthDu));
    ++i;
  }
  t.Add(DropDown(IDC_FREQUENCY, "Frequency Coverage").In(g).At(9, 0).Span(1, 3));
  t.Add(DropDown(IDC_ASPECT, "Target Aspect").In(g).At(10, 0).Span(1, 3));
  for (int c = 0; c < kCapabilityCount; ++c)
    t.Add(CheckBox(IDC_CAPABILITY_FIRST + c, kCapabilities[c].label).In(g).At(11 + c / 2, (c % 2) * 2).Span(1, 2));
  t.Add(CheckBox(IDC_SEEKER_GROWL, "Seeker Growl").In(g).At(15, 0).Span(1, 2));

  AddAttachmentBlock(t, 3, 1, 1, 1, 2);

  const int w = IDC_WARHEAD_GROUP;
  t.Add(GroupBox(w, "Warhead Data").At(0, 2));
  t.Add(DropDown(IDC_WARHEAD_TYPE, "Warhead Type").In(w).At(0, 0));
  t.Add(Edit(IDC_EXPLOSIVES, "Explosive Mass (kg)").In(w).At(1, 0));
  t.Add(TextField(IDC_EFFECT_CLASS_NAME, "Effect Class Name").In(w).At(2, 0));
  t.Add(Edit(IDC_FUSING_DISTANCE, "Fuzing Distance (m)").In(w).At(3, 0));

  const int p = IDC_PROPULSION_GROUP;
  t.Add(GroupBox(p, "Propulsion Data").At(1, 2).Span(3, 1));
  t.Add(Edit(IDC_BOOSTER_START, "Booster Start (sec)").In(p).At(0, 0).Width(kNumberWidthDu));
  t.Add(Edit(IDC_BOOSTER_DURATION, "Booster Duration (sec)").In(p).At(1, 0).Width(kNumberWidthDu));
  t.Add(Edit(IDC_BOOSTER_ACCEL, "Booster Accel (g)").In(p).At(2, 0).Width(kNumberWidthDu));
  t.Add(TextField(IDC_BOOSTER_EFFECT_NAME, "Booster Effect Name").In(p).At(3, 0).Span(1, 2));
  t.Add(TextField(IDC_BOOSTER_SOUND_NAME, "Booster Sound Name").In(p).At(4, 0).Span(1, 2));
  t.Add(CheckBox(IDC_SUSTAINER, "Sustainer Motor").In(p).At(5, 1).Span(1, 2));
  t.Add(Edit(IDC_SUSTAINER_DURATION, "Sustainer Duration (sec)").In(p).At(6, 0).Width(kNumberWidthDu));
  t.Add(Edit(IDC_SUSTAINER_ACCEL, "Sustainer Accel (g)").In(p).At(7, 0).Width(kNumberWidthDu));
  t.Add(TextField(IDC_SUSTAINER_EFFECT_NAME, "Sustainer Effect Name").In(p).At(8, 0).Span(1, 2));
  t.Add(TextField(IDC_SUSTAINER_SOUND_NAME, "Sustainer Sound Name").In(p).At(9, 0).Span(1, 2));
  // The position's three fields on a row of their own below its label, so
  // that the column stays narrow.
  t.Add(Label("Effect Position (x, y, z)").In(p).At(10, 0).Span(1, 3));
  t.Add(Edit(IDC_EFFECT_POS_X).In(p).At(11, 0).Width(kVectorWidthDu).Named("Effect Position (x)"));
  t.Add(Edit(IDC_EFFECT_POS_Y).In(p).At(11, 1).Width(kVectorWidthDu).Named("Effect Position (y)"));
  t.Add(Edit(IDC_EFFECT_POS_Z).In(p).At(11, 2).Width(kVectorWidthDu).Named("Effect Position (z)"));
  t.Add(TextField(IDC_INFLIGHT_EFFECT_NAME, "InFlight Effect Name").In(p).At(12, 0).Span(1, 2));
  t.Add(TextField(IDC_INFLIGHT_SOUND_NAME, "InFlight Sound Name").In(p).At(13, 0).Span(1, 2));

  AddButtons(t, false);  // no default button: Enter does nothing
  return t;
}

dlg::PlacementMemory& CMissileDlg::Placement() { return s_missilePlace; }

void CMissileDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  DxReal(dx, IDC_RELEASE_DELAY, m_releaseDelay);
  dx.Check(IDC_RETARDED, m_retarded);
  dx.Check(IDC_STREAMLINED, m_streamlined);
  dx.Check(IDC_FIN_STABILIZED, m_finStabilized);
  dx.Check(IDC_RAIL_LAUNCHED, m_railLaunched);
  dx.Check(IDC_SPIN_STABILIZED, m_spinStabilized);
  dx.Check(IDC_ROCKET_POD, m_rocketPod);
  DxReal(dx, IDC_EXPLOSIVES, m_explosives);
  dx.Text(IDC_EFFECT_CLASS_NAME, m_effectClassName);
  DxReal(dx, IDC_FUSING_DISTANCE, m_fusingDistance);
  DxReal(dx, IDC_ACCURACY, m_accuracy);
  DxReal(dx, IDC_MAX_TURN_RATE, m_maxTurnRate);
  DxReal(dx, IDC_MAX_LAUNCH_G, m_maxLaunchG);
  DxReal(dx, IDC_SEEKER_FOV, m_seekerFOV);
  DxReal(dx, IDC_LAUNCH_RELIABILITY, m_launchReliability);
  DxReal(dx, IDC_SEEKER_GIMBLE_LIMIT, m_seekerGimbleLimit);
  DxReal(dx, IDC_LOCKON_CHANCE, m_lockonChance);
  DxReal(dx, IDC_SEEKER_TRACK_RATE, m_seekerTrackRate);
  DxReal(dx, IDC_ARMING_TIME, m_armingTime);
  DxReal(dx, IDC_SEEKER_RANGE, m_seekerRangeKm);
  DxReal(dx, IDC_NOISE_REJECTION, m_noiseRejection);
  DxReal(dx, IDC_MIN_LAUNCH_RANGE, m_minLaunchRangeKm);
  DxReal(dx, IDC_CM_REJECTION, m_counterCountermeasure);
  DxReal(dx, IDC_MAX_LAUNCH_RANGE, m_maxLaunchRangeKm);
  DxReal(dx, IDC_DURATION, m_duration);
  for (int c = 0; c < kCapabilityCount; ++c) dx.Check(IDC_CAPABILITY_FIRST + c, m_capabilities[c]);
  dx.Check(IDC_SEEKER_GROWL, m_seekerGrowl);
  DxReal(dx, IDC_BOOSTER_START, m_boosterStart);
  DxReal(dx, IDC_BOOSTER_DURATION, m_boosterDuration);
  DxReal(dx, IDC_BOOSTER_ACCEL, m_boosterAccel);
  dx.Text(IDC_BOOSTER_EFFECT_NAME, m_boosterEffectName);
  dx.Text(IDC_BOOSTER_SOUND_NAME, m_boosterSoundName);
  dx.Check(IDC_SUSTAINER, m_sustainer);
  DxReal(dx, IDC_SUSTAINER_DURATION, m_sustainerDuration);
  DxReal(dx, IDC_SUSTAINER_ACCEL, m_sustainerAccel);
  dx.Text(IDC_SUSTAINER_EFFECT_NAME, m_sustainerEffectName);
  dx.Text(IDC_SUSTAINER_SOUND_NAME, m_sustainerSoundName);
  DxReal(dx, IDC_EFFECT_POS_X, m_effectPosition[0]);
  DxReal(dx, IDC_EFFECT_POS_Y, m_effectPosition[1]);
  DxReal(dx, IDC_EFFECT_POS_Z, m_effectPosition[2]);
  dx.Text(IDC_INFLIGHT_EFFECT_NAME, m_inFlightEffectName);
  dx.Text(IDC_INFLIGHT_SOUND_NAME, m_inFlightSoundName);
}

void CMissileDlg::ApplyRules() {
  CWeaponEditDlg::ApplyRules();
  const int guidance = GetSelection(IDC_GUIDANCE_TYPE);
  const bool guided = guidance != 0;
  for (int id : kGuidedFields) EnableField(id, guided);
  for (int c = 0; c < kCapabilityCount; ++c) EnableField(IDC_CAPABILITY_FIRST + c, guided);
  EnableField(IDC_FREQUENCY, guidance == kAntiRadiation);
  EnableField(IDC_ASPECT, guidance == kHeatSeeking);
  const bool sustainer = GetCheck(IDC_SUSTAINER) != 0;
  for (int id : kSustainerFields) EnableField(id, sustainer);
}

void MissileToDialog(CMissileDlg& d, const WeaponData* r) {
  // 1. The common frame; ReleaseDelay.
  d.CommonToDialog(r);
  d.m_releaseDelay = r->ReleaseDelay;
  // 2. Shape and launch boxes, Seeker Growl.
  const uint32_t flags = r->WeaponFlags;
  d.m_retarded = (flags & WF_RETARDED) != 0;
  d.m_streamlined = (flags & WF_STREAMLINED) != 0;
  d.m_finStabilized = (flags & WF_FIN_STABILIZED) != 0;
  d.m_railLaunched = (flags & WF_RAIL_LAUNCHED) != 0;
  d.m_spinStabilized = (flags & WF_SPIN_STABILIZED) != 0;
  d.m_rocketPod = (flags & WF_ROCKET_POD) != 0;
  d.m_seekerGrowl = (flags & WF_HAS_GROWL) != 0;
  // 3. Warhead and guidance.
  GuidedToDialog(d, r);
  const WeaponGuidedPart& g = r->Guided;
  d.m_seekerGimbleLimit = g.SeekerGimbleLimit;
  d.m_lockonChance = g.LockonChance;
  d.m_minLaunchRangeKm = CWeaponEditDlg::MetresToKm(g.MinLaunchRange);
  d.m_maxLaunchRangeKm = CWeaponEditDlg::MetresToKm(g.MaxLaunchRange);
  d.m_duration = g.Duration;
  d.m_counterCountermeasure = g.CounterCountermeasure;
  d.m_noiseRejection = g.NoiseRejection;
  // 4. The eight capability boxes.
  const uint32_t caps = g.CapabilityFlags;
  for (int c = 0; c < CMissileDlg::kCapabilityCount; ++c)
    d.m_capabilities[c] = (caps & kCapabilities[c].value) != 0;
  // 5. Aspect and frequency, whatever the guidance.
  d.m_aspect = (caps & CAP_ALL_ASPECT) ? 2 : (caps & CAP_REAR_180_ASPECT) ? 1 : 0;
  d.m_frequency = (caps & CAP_MICROWAVE_FREQ)   ? 4
                  : (caps & CAP_VERY_HIGH_FREQ) ? 3
                  : (caps & CAP_HIGH_FREQ)      ? 2
                  : (caps & CAP_MID_FREQ)       ? 1
                                                : 0;
  // 6. Booster.
  d.m_boosterStart = g.BoosterStart;
  d.m_boosterDuration = g.BoosterDuration;
  d.m_boosterAccel = g.BoosterAccel;
  d.m_boosterEffectName = FixedText(g.BoosterEffectName);
  d.m_boosterSoundName = FixedText(g.BoosterSoundName);
  for (int k = 0; k < 3; ++k) d.m_effectPosition[k] = g.BoosterPosition[k];
  // 7. The sustainer only when the record has one.
  d.m_sustainer = (caps & CAP_SUSTAINER_MOTOR) != 0;
  if (d.m_sustainer) {
    d.m_sustainerDuration = g.SustainerDuration;
    d.m_sustainerAccel = g.SustainerAccel;
    d.m_sustainerEffectName = FixedText(g.SustainerEffectName);
    d.m_sustainerSoundName = FixedText(g.SustainerSoundName);
  }
  // 8. In flight.
  d.m_inFlightEffectName = FixedText(g.InFlightEffectName);
  d.m_inFlightSoundName = FixedText(g.InFlightSoundName);
}

void DialogToMissile(WeaponData* r, const CMissileDlg& d) {
  // 1.
  d.DialogToCommon(r);
  r->ReleaseDelay = d.m_releaseDelay;
  // 2. WeaponFlags from nothing; the finishing rule adds the role bits.
  uint32_t flags = 0;
  if (d.m_railLaunched) flags |= WF_RAIL_LAUNCHED;
  if (d.m_rocketPod) flags |= WF_ROCKET_POD;
  if (d.m_retarded) flags |= WF_RETARDED;
  if (d.m_finStabilized) flags |= WF_FIN_STABILIZED;
  if (d.m_spinStabilized) flags |= WF_SPIN_STABILIZED;
  if (d.m_streamlined) flags |= WF_STREAMLINED;
  if (d.m_seekerGrowl) flags |= WF_HAS_GROWL;
  flags |= d.AttachmentBits();
  r->WeaponFlags = flags;
  // 3.-4. Warhead and the guidance values bombs share.
  DialogToGuided(r, d);
  WeaponGuidedPart& g = r->Guided;
  g.LockonChance = d.m_lockonChance;
  g.SeekerGimbleLimit = d.m_seekerGimbleLimit;
  d.StoreKm(CMissileDlg::IDC_MIN_LAUNCH_RANGE, d.m_minLaunchRangeKm, g.MinLaunchRange);
  d.StoreKm(CMissileDlg::IDC_MAX_LAUNCH_RANGE, d.m_maxLaunchRangeKm, g.MaxLaunchRange);
  g.Duration = d.m_duration;
  g.CounterCountermeasure = d.m_counterCountermeasure;
  g.NoiseRejection = d.m_noiseRejection;
  // 5.-7. CapabilityFlags from nothing: the boxes, then the aspect or frequency bit.
  uint32_t caps = 0;
  for (int c = 0; c < CMissileDlg::kCapabilityCount; ++c)
    if (d.m_capabilities[c]) caps |= kCapabilities[c].value;
  if (d.m_guidanceType == CMissileDlg::kHeatSeeking)
    caps |= (d.m_aspect >= 1 && d.m_aspect <= 2) ? kAspects[d.m_aspect].value : kAspects[0].value;
  if (d.m_guidanceType == CMissileDlg::kAntiRadiation)
    caps |= (d.m_frequency >= 1 && d.m_frequency <= 4) ? kFrequencies[d.m_frequency].value : kFrequencies[0].value;
  // 8. Booster.
  g.BoosterStart = d.m_boosterStart;
  g.BoosterDuration = d.m_boosterDuration;
  g.BoosterAccel = d.m_boosterAccel;
  StoreFixedText(g.BoosterEffectName, d.m_boosterEffectName);
  StoreFixedText(g.BoosterSoundName, d.m_boosterSoundName);
  for (int k = 0; k < 3; ++k) g.BoosterPosition[k] = d.m_effectPosition[k];
  // 9. The sustainer fields only with the sustainer; otherwise they keep theirs.
  if (d.m_sustainer) {
    caps |= CAP_SUSTAINER_MOTOR;
    g.SustainerDuration = d.m_sustainerDuration;
    g.SustainerAccel = d.m_sustainerAccel;
    StoreFixedText(g.SustainerEffectName, d.m_sustainerEffectName);
    StoreFixedText(g.SustainerSoundName, d.m_sustainerSoundName);
  }
  g.CapabilityFlags = caps;
  // 10.
  StoreFixedText(g.InFlightEffectName, d.m_inFlightEffectName);
  StoreFixedText(g.InFlightSoundName, d.m_inFlightSoundName);
  // 11.
  FinishMissileData(r);
}

void NewMissile(WeaponCommandHost& host) { RunNewWeapon<CMissileDlg>(host, WDT_MISSILE, DialogToMissile); }

void EditMissile(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CMissileDlg>(host, id, record, MissileToDialog, DialogToMissile);
}
