#include "weapon_editor/dialogs/missile_dlg.h"

#include "weapon_editor/data/weapon_keys.h"

namespace {

// Where CapabilityFlags' choices (kCapabilities) lie: the capability boxes,
// the target aspects, the frequency coverages, the sustainer motor.
constexpr int kAspectFirst = 8, kAspectCount = 3;
constexpr int kFrequencyFirst = 11, kFrequencyCount = 5;
constexpr int kSustainerChoice = 16;

// The guidance reals, laid out two to a row in table order.
struct GuidanceReal {
  int id;
  const char* key;
};
const GuidanceReal kGuidanceReals[] = {
    {CMissileDlg::IDC_ACCURACY, "Accuracy"},
    {CMissileDlg::IDC_MAX_TURN_RATE, "MaxTurnRate"},
    {CMissileDlg::IDC_MAX_LAUNCH_G, "MaxLaunchG"},
    {CMissileDlg::IDC_SEEKER_FOV, "SeekerFOV"},
    {CMissileDlg::IDC_LAUNCH_RELIABILITY, "LaunchReliability"},
    {CMissileDlg::IDC_SEEKER_GIMBLE_LIMIT, "SeekerGimbleLimit"},
    {CMissileDlg::IDC_LOCKON_CHANCE, "LockonChance"},
    {CMissileDlg::IDC_SEEKER_TRACK_RATE, "SeekerTrackRate"},
    {CMissileDlg::IDC_ARMING_TIME, "ArmingTime"},
    {CMissileDlg::IDC_SEEKER_RANGE, "SeekerRange"},
    {CMissileDlg::IDC_NOISE_REJECTION, "NoiseRejection"},
    {CMissileDlg::IDC_MIN_LAUNCH_RANGE, "MinLaunchRange"},
    {CMissileDlg::IDC_CM_REJECTION, "CounterCountermeasure"},
    {CMissileDlg::IDC_MAX_LAUNCH_RANGE, "MaxLaunchRange"},
    {CMissileDlg::IDC_DURATION, "Duration"},
};

constexpr int kNumberWidthDu = 55;  // room for "-1.23457e+06"
constexpr int kVectorWidthDu = 55;
constexpr const char* kPositionNames[3] = {"Effect Position (x)", "Effect Position (y)", "Effect Position (z)"};

}  // namespace

CMissileDlg::CMissileDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishMissileData) {
  RebuildFromNothing(offsetof(WeaponData, Guided.CapabilityFlags), 0);
}

FieldTemplate CMissileDlg::MakeTemplate() {
  using namespace dlg;
  FieldTemplate t = WeaponTemplate("Edit Missile Data", 632, 391, WDT_MISSILE);
  t.StackColumns();

  // Three columns, read (and tabbed through) column by column: identity over
  // mission data, guidance over attachment, warhead over propulsion. The
  // groups of a column span rows of the dialog's grid of their own, so that
  // each column is as tall as its own groups.
  AddIdentityBlock(t, "Weapon Data", 0, 0, /*rowSpan=*/2);
  const int wd = IDC_WEAPON_GROUP;
  t.Field(IDC_RELEASE_DELAY, "ReleaseDelay").In(wd).At(6, 0);
  t.Field(IDC_RETARDED, "Retarded").In(wd).At(7, 0);
  t.Field(IDC_STREAMLINED, "Streamlined").In(wd).At(7, 1);
  t.Field(IDC_FIN_STABILIZED, "FinStabilized").In(wd).At(8, 0);
  t.Field(IDC_RAIL_LAUNCHED, "RailLaunched").In(wd).At(8, 1);
  t.Field(IDC_SPIN_STABILIZED, "SpinStabilized").In(wd).At(9, 0);
  t.Field(IDC_ROCKET_POD, "RocketPod").In(wd).At(9, 1);

  AddMissionBlock(t, 2, 0, /*rowSpan=*/2, 1, /*wide=*/false);

  // Guidance: the reals two to a row in table order, each list on a row of
  // its own, the capability boxes two to a row. The aspect and the frequency
  // are enabled, and stored, only for their guidance.
  const int g = IDC_GUIDANCE_GROUP;
  t.Add(GroupBox(g, "Guidance Data").At(0, 1).Span(3, 1));
  t.Field(IDC_GUIDANCE_TYPE, "GuidanceType").In(g).At(0, 0).Span(1, 3);
  int i = 0;
  for (const GuidanceReal& f : kGuidanceReals) {
    t.Field(f.id, f.key).In(g).At(1 + i / 2, (i % 2) * 2).Width(kNumberWidthDu);
    ++i;
  }
  t.ChoiceRun(IDC_FREQUENCY, "CapabilityFlags", kFrequencyFirst, kFrequencyCount, "Frequency Coverage",
              weapon_keys::kAntiRadiation)
      .In(g).At(9, 0).Span(1, 3);
  t.ChoiceRun(IDC_ASPECT, "CapabilityFlags", kAspectFirst, kAspectCount, "Target Aspect", weapon_keys::kHeatSeeking)
      .In(g).At(10, 0).Span(1, 3);
  for (int c = 0; c < kCapabilityCount; ++c)
    t.Choice(IDC_CAPABILITY_FIRST + c, "CapabilityFlags", c, weapon_keys::kMissileGuided)
        .In(g).At(11 + c / 2, (c % 2) * 2).Span(1, 2);
  t.Field(IDC_SEEKER_GROWL, "HasGrowl").In(g).At(15, 0).Span(1, 2);

  AddAttachmentBlock(t, 3, 1, 1, 1, 2);

  const int w = IDC_WARHEAD_GROUP;
  t.Add(GroupBox(w, "Warhead Data").At(0, 2));
  t.Field(IDC_WARHEAD_TYPE, "WarheadType").In(w).At(0, 0);
  t.Field(IDC_EXPLOSIVES, "Explosives").In(w).At(1, 0);
  TextField(t, IDC_EFFECT_CLASS_NAME, "EffectClassName").In(w).At(2, 0);
  t.Field(IDC_FUSING_DISTANCE, "FusingDistance").In(w).At(3, 0);

  const int p = IDC_PROPULSION_GROUP;
  t.Add(GroupBox(p, "Propulsion Data").At(1, 2).Span(3, 1));
  t.Field(IDC_BOOSTER_START, "BoosterStart").In(p).At(0, 0).Width(kNumberWidthDu);
  t.Field(IDC_BOOSTER_DURATION, "BoosterDuration").In(p).At(1, 0).Width(kNumberWidthDu);
  t.Field(IDC_BOOSTER_ACCEL, "BoosterAccel").In(p).At(2, 0).Width(kNumberWidthDu);
  TextField(t, IDC_BOOSTER_EFFECT_NAME, "BoosterEffectName").In(p).At(3, 0).Span(1, 2);
  TextField(t, IDC_BOOSTER_SOUND_NAME, "BoosterSoundName").In(p).At(4, 0).Span(1, 2);
  t.Choice(IDC_SUSTAINER, "CapabilityFlags", kSustainerChoice).In(p).At(5, 1).Span(1, 2);
  t.Field(IDC_SUSTAINER_DURATION, "SustainerDuration").In(p).At(6, 0).Width(kNumberWidthDu);
  t.Field(IDC_SUSTAINER_ACCEL, "SustainerAccel").In(p).At(7, 0).Width(kNumberWidthDu);
  TextField(t, IDC_SUSTAINER_EFFECT_NAME, "SustainerEffectName").In(p).At(8, 0).Span(1, 2);
  TextField(t, IDC_SUSTAINER_SOUND_NAME, "SustainerSoundName").In(p).At(9, 0).Span(1, 2);
  // The position's three fields on a row of their own below its label, so
  // that the column stays narrow.
  t.Add(Label(t.Key("BoosterPosition").label).In(p).At(10, 0).Span(1, 3));
  for (int axis = 0; axis < 3; ++axis)
    t.Component(IDC_EFFECT_POS_X + axis, "BoosterPosition", axis)
        .In(p).At(11, axis).Width(kVectorWidthDu).Named(kPositionNames[axis]);
  TextField(t, IDC_INFLIGHT_EFFECT_NAME, "InFlightEffectName").In(p).At(12, 0).Span(1, 2);
  TextField(t, IDC_INFLIGHT_SOUND_NAME, "InFlightSoundName").In(p).At(13, 0).Span(1, 2);

  AddButtons(t, false);  // no default button: Enter does nothing
  return t;
}

void MissileToDialog(CMissileDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToMissile(WeaponData* r, const CMissileDlg& d) { d.Store(r); }
