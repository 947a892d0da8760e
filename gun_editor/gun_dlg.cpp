#include "gun_editor/gun_dlg.h"

#include <cstring>
#include <utility>

#include "engine/kernel/str_util.h"
#include "gun_editor/data/gun_kind.h"

namespace {

// Grams shown for a weight stored in kilograms, and back. Worked in double so
// that a typed 102 g is stored as the float nearest 0.102 kg.
float ToGrams(float kg) { return static_cast<float>(static_cast<double>(kg) * 1000.0); }
float ToKilograms(float g) { return static_cast<float>(static_cast<double>(g) * 0.001); }

}  // namespace

CGunDlg::CGunDlg() : dlg::Dialog(MakeTemplate()) {
  MapCommand(IDC_OKBTN, [this] { OnOK(); });
}

dlg::Template CGunDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Gun Data", 440, 250);

  // Top left: the gun itself.
  t.Add(GroupBox(IDC_GUN_FRAME, "").At(0, 0).Stretch());
  t.Add(Edit(IDC_TYPENAME, "Type Name").In(IDC_GUN_FRAME).At(0, 0).Limit(kNameLimit));
  t.Add(Edit(IDC_FULLNAME, "Full Name").In(IDC_GUN_FRAME).At(1, 0).Limit(kFullNameLimit)
            .Width(120));
  t.Add(Edit(IDC_CALIBER, "Caliber (mm)").In(IDC_GUN_FRAME).At(2, 0));
  t.Add(Edit(IDC_ROF, "ROF (rpm)").In(IDC_GUN_FRAME).At(3, 0));
  t.Add(Edit(IDC_MUZZLEVEL, "Muzzle Vel. (m/s)").In(IDC_GUN_FRAME).At(4, 0));
  t.Add(Edit(IDC_AMMOWT, "Ammo Wt (g)").In(IDC_GUN_FRAME).At(5, 0));
  t.Add(Edit(IDC_WARHEADWT, "Warhead Wt (g)").In(IDC_GUN_FRAME).At(6, 0));
  t.Add(Edit(IDC_ACCURACY, "Accuracy").In(IDC_GUN_FRAME).At(7, 0));
  t.Add(Edit(IDC_RELIABILITY, "Reliability").In(IDC_GUN_FRAME).At(8, 0));

  // Top right: the firing effects. The colour takes one row of three boxes
  // with dashes between them, as its label reads.
  t.Add(GroupBox(IDC_EFFECT_FRAME, "").At(0, 1).Stretch());
  t.Add(Edit(IDC_FIREEFFECT, "Gun Fire Effect Name").In(IDC_EFFECT_FRAME).At(0, 0)
            .Span(1, 5).Limit(kNameLimit));
  t.Add(Edit(IDC_FIRESOUND, "Gun Fire Sound Name").In(IDC_EFFECT_FRAME).At(1, 0)
            .Span(1, 5).Limit(kNameLimit));
  t.Add(Edit(IDC_EFFECTCLASS, "Gun Effect Name").In(IDC_EFFECT_FRAME).At(2, 0)
            .Span(1, 5).Limit(kNameLimit));
  t.Add(CheckBox(IDC_ADDLIGHT, "Add Light Source").In(IDC_EFFECT_FRAME).At(3, 1).Span(1, 5));
  t.Add(Edit(IDC_COLOR_R, "Gun Fire Color ( R - G - B )").In(IDC_EFFECT_FRAME).At(4, 0)
            .Width(32).Named("Gun Fire Color (R)"));
  t.Add(Label("-").In(IDC_EFFECT_FRAME).At(4, 2).AlignText(Align::Center));
  t.Add(Edit(IDC_COLOR_G).In(IDC_EFFECT_FRAME).At(4, 3).Width(32).Named("Gun Fire Color (G)"));
  t.Add(Label("-").In(IDC_EFFECT_FRAME).At(4, 4).AlignText(Align::Center));
  t.Add(Edit(IDC_COLOR_B).In(IDC_EFFECT_FRAME).At(4, 5).Width(32).Named("Gun Fire Color (B)"));
  t.Add(Edit(IDC_LIGHTRANGE, "Max Light Range").In(IDC_EFFECT_FRAME).At(5, 0));
  t.Add(Edit(IDC_EFFECTTIME, "Effect Time").In(IDC_EFFECT_FRAME).At(6, 0));

  // Bottom, across both: the tracer.
  t.Add(GroupBox(IDC_TRACER_FRAME, "").At(1, 0).Span(1, 2));
  t.Add(Edit(IDC_TRACERTEXTURE, "Tracer Material Name").In(IDC_TRACER_FRAME).At(0, 0)
            .Span(1, 3).Limit(kNameLimit));
  t.Add(Edit(IDC_TRACERSIZE, "Tracer Size").In(IDC_TRACER_FRAME).At(1, 0));
  t.Add(Edit(IDC_TRACERLENGTH, "Tracer Length").In(IDC_TRACER_FRAME).At(1, 2));
  t.Add(Edit(IDC_TRACERDISTFACTOR, "Tracer Dist. Factor").In(IDC_TRACER_FRAME).At(1, 4));
  t.Add(Edit(IDC_MAXVISIBLEDIST, "Max Visible Dist").In(IDC_TRACER_FRAME).At(2, 0));
  t.Add(Edit(IDC_MAXSTREAKDIST, "Max Streak Dist").In(IDC_TRACER_FRAME).At(2, 2));

  t.Add(Button(IDC_OKBTN, "&OK").Default().Footer());  // Enter presses it
  t.Add(Button(dlg::IDCANCEL, "&Cancel").Footer());     // so does Esc
  return t;
}

bool CGunDlg::OnInitDialog() {
  Dialog::OnInitDialog();
  SetFocusTo(IDC_TYPENAME);
  s_placement.Restore(*this);
  return false;  // the focus is set
}

void CGunDlg::DoDataExchange(dlg::DataExchange& dx) {
  dx.Text(IDC_TYPENAME, m_typeName);
  dx.Text(IDC_FULLNAME, m_fullName);
  dx.Real(IDC_CALIBER, m_caliber);
  dx.Real(IDC_ROF, m_rof);
  dx.Real(IDC_MUZZLEVEL, m_muzzleVel);
  dx.Real(IDC_AMMOWT, m_ammoWtG);
  dx.Real(IDC_WARHEADWT, m_warheadWtG);
  dx.Real(IDC_ACCURACY, m_accuracy);
  dx.Real(IDC_RELIABILITY, m_reliability);
  dx.Text(IDC_FIREEFFECT, m_fireEffect);
  dx.Text(IDC_FIRESOUND, m_fireSound);
  dx.Text(IDC_EFFECTCLASS, m_effectClass);
  dx.Check(IDC_ADDLIGHT, m_addLight);
  // The file keeps each component within 0 ... 1: nothing else is taken.
  static const std::pair<int, const char*> kComponents[3] = {
      {IDC_COLOR_R, "Red"}, {IDC_COLOR_G, "Green"}, {IDC_COLOR_B, "Blue"}};
  for (int i = 0; i < 3; ++i) {
    const auto [id, component] = kComponents[i];
    dx.Real(id, m_fireColor[i]);
    if (dx.Saving()) {
      dx.RealRange(id, m_fireColor[i], 0.0f, 1.0f,
                   std::string("Gun Fire Color ( R - G - B ), ") + component + ": enter a number from 0 to 1.");
    }
  }
  dx.Real(IDC_LIGHTRANGE, m_maxLightRange);
  dx.Real(IDC_EFFECTTIME, m_effectTime);
  dx.Text(IDC_TRACERTEXTURE, m_tracerTexture);
  dx.Real(IDC_TRACERSIZE, m_tracerSize);
  dx.Real(IDC_TRACERLENGTH, m_tracerLength);
  dx.Real(IDC_TRACERDISTFACTOR, m_tracerDistFactor);
  dx.Real(IDC_MAXVISIBLEDIST, m_maxVisibleDist);
  dx.Real(IDC_MAXSTREAKDIST, m_maxStreakDist);
}

void CGunDlg::OnOK() {
  if (RequireText(IDC_TYPENAME, "Enter a name.")) dlg::Dialog::OnOK();
}

void CGunDlg::OnDestroy() { s_placement.Save(*this); }

void GunRecordToDialog(CGunDlg& d, const GunData& r) {
  d.m_typeName = FixedText(r.TypeName);
  d.m_fullName = FixedText(r.FullName);
  d.m_caliber = r.Caliber;
  d.m_rof = r.ROF;
  d.m_muzzleVel = r.MuzzleVel;
  d.m_ammoWtG = ToGrams(r.AmmoWt);
  d.m_warheadWtG = ToGrams(r.WarheadWt);
  d.m_accuracy = r.Accuracy;
  d.m_reliability = r.Reliability;
  d.m_fireEffect = FixedText(r.GunFireEffect);
  d.m_fireSound = FixedText(r.GunFireSound);
  d.m_effectClass = FixedText(r.EffectClassName);
  d.m_addLight = r.AddLight;
  for (int i = 0; i < 3; ++i) d.m_fireColor[i] = r.FireColor[i];
  d.m_maxLightRange = r.MaxLightRange;
  d.m_effectTime = r.EffectTime;
  d.m_tracerTexture = FixedText(r.TracerTexture);
  d.m_tracerSize = r.TracerSize;
  d.m_tracerLength = r.TracerLength;
  d.m_tracerDistFactor = r.TracerDistFactor;
  d.m_maxVisibleDist = r.MaxVisibleDist;
  d.m_maxStreakDist = r.MaxStreakVisibleDist;
}

void GunDialogToRecord(GunData& r, const CGunDlg& d) {
  StoreFixedText(r.TypeName, d.m_typeName);
  StoreFixedText(r.FullName, d.m_fullName);
  r.Caliber = d.m_caliber;
  r.ROF = d.m_rof;
  r.MuzzleVel = d.m_muzzleVel;
  // Six shown digits of grams times 0.001 would not give back the stored
  // kilograms: an untouched weight keeps the record's value.
  if (d.IsUserChanged(CGunDlg::IDC_AMMOWT)) r.AmmoWt = ToKilograms(d.m_ammoWtG);
  if (d.IsUserChanged(CGunDlg::IDC_WARHEADWT)) r.WarheadWt = ToKilograms(d.m_warheadWtG);
  r.Accuracy = d.m_accuracy;
  r.Reliability = d.m_reliability;
  StoreFixedText(r.GunFireEffect, d.m_fireEffect);
  StoreFixedText(r.GunFireSound, d.m_fireSound);
  StoreFixedText(r.EffectClassName, d.m_effectClass);
  r.AddLight = static_cast<int16_t>(d.m_addLight);
  for (int i = 0; i < 3; ++i) r.FireColor[i] = d.m_fireColor[i];
  r.MaxLightRange = d.m_maxLightRange;
  r.EffectTime = d.m_effectTime;
  StoreFixedText(r.TracerTexture, d.m_tracerTexture);
  r.TracerSize = d.m_tracerSize;
  r.TracerLength = d.m_tracerLength;
  r.TracerDistFactor = d.m_tracerDistFactor;
  r.MaxVisibleDist = d.m_maxVisibleDist;
  r.MaxStreakVisibleDist = d.m_maxStreakDist;
  FinishGunData(&r);
  r.Reserved468 = 0;
}
