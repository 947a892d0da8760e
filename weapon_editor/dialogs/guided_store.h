// The warhead and guidance values that the bomb and the missile dialog share,
// between a record's guided part and the dialog's members (both dialogs name
// them alike). Each dialog adds its own fields around these.
#pragma once
#include "weapon_editor/dialogs/weapon_edit_dlg.h"

template <typename Dlg>
void GuidedToDialog(Dlg& d, const WeaponData* r) {
  const WeaponGuidedPart& g = r->Guided;
  d.m_warheadType = g.WarheadType;
  d.m_explosives = g.Explosives;
  d.m_fusingDistance = g.FusingDistance;
  d.m_effectClassName = FixedText(r->EffectClassName);
  d.m_guidanceType = g.GuidanceType;
  d.m_accuracy = g.Accuracy;
  d.m_maxTurnRate = g.MaxTurnRate;
  d.m_maxLaunchG = g.MaxLaunchG;
  d.m_launchReliability = g.LaunchReliability;
  d.m_armingTime = g.ArmingTime;
  d.m_seekerFOV = g.SeekerFOV;
  d.m_seekerTrackRate = g.SeekerTrackRate;
  d.m_seekerRangeKm = CWeaponEditDlg::MetresToKm(g.SeekerRange);
}

// The seeker range is stored only when the user changed its field (StoreKm).
template <typename Dlg>
void DialogToGuided(WeaponData* r, const Dlg& d) {
  WeaponGuidedPart& g = r->Guided;
  g.WarheadType = d.m_warheadType;
  g.Explosives = d.m_explosives;
  g.FusingDistance = d.m_fusingDistance;
  StoreFixedText(r->EffectClassName, d.m_effectClassName);
  g.GuidanceType = d.m_guidanceType;
  g.Accuracy = d.m_accuracy;
  g.MaxTurnRate = d.m_maxTurnRate;
  g.MaxLaunchG = d.m_maxLaunchG;
  g.LaunchReliability = d.m_launchReliability;
  g.ArmingTime = d.m_armingTime;
  g.SeekerFOV = d.m_seekerFOV;
  g.SeekerTrackRate = d.m_seekerTrackRate;
  d.StoreKm(Dlg::IDC_SEEKER_RANGE, d.m_seekerRangeKm, g.SeekerRange);
}
