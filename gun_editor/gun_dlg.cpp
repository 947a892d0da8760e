/*
 * Builds the "Edit Gun Data" field template and connects the gun dialog to its record.
 * MakeTemplate places three group boxes on a grid: gun data top left, firing effects top right,
 * tracer across the bottom. Inside them each control id is bound to a gun key by name, and OK and
 * Cancel sit in the footer. The constructor gives FieldDialog that template, the size of a
 * GunData, the shared placement memory and the OK id. When the dialog is confirmed, Finish runs
 * FinishGunDialog, and the two transfer functions copy through LoadRecord and StoreRecord.
 */
#include "gun_editor/gun_dlg.h"

#include "gun_editor/data/gun_kind.h"

namespace {
// The width of each colour component box, in dialog units, kept narrow so that three boxes and two
// dashes fit on one row.
constexpr int kColorWidthDu = 32;
// Names for the three component boxes, since only the first box shows the key's label.
constexpr const char* kColorNames[3] = {"Gun Fire Color (R)", "Gun Fire Color (G)", "Gun Fire Color (B)"};
}  // namespace

// MakeTemplate runs on every construction, so each dialog object gets a fresh template of its own.
CGunDlg::CGunDlg() : FieldDialog(MakeTemplate(), sizeof(GunData), s_placement, IDC_OKBTN) {}

FieldTemplate CGunDlg::MakeTemplate() {
  using namespace dlg;
  // The caption and a size of 440 x 250. Passing the gun keys lets every Field call below find its
  // key's label and binding by name.
  FieldTemplate t("Edit Gun Data", 440, 250, GunKind::Keys(), 0);

  // Top left: the gun itself.
  const int gun = IDC_GUN_FRAME;
  // The frame sits at grid row 0, column 0 of the dialog; the controls added .In(gun) are placed
  // on rows and columns inside the frame.
  t.Add(GroupBox(gun, "").At(0, 0).Stretch());
  t.Field(IDC_TYPENAME, "TypeName").In(gun).At(0, 0);
  t.Field(IDC_FULLNAME, "FullName").In(gun).At(1, 0).Width(120);
  t.Field(IDC_CALIBER, "Caliber").In(gun).At(2, 0);
  t.Field(IDC_ROF, "ROF").In(gun).At(3, 0);
  t.Field(IDC_MUZZLEVEL, "MuzzleVel").In(gun).At(4, 0);
  t.Field(IDC_AMMOWT, "AmmoWt").In(gun).At(5, 0);
  t.Field(IDC_WARHEADWT, "WarheadWt").In(gun).At(6, 0);
  t.Field(IDC_ACCURACY, "Accuracy").In(gun).At(7, 0);
  t.Field(IDC_RELIABILITY, "Reliability").In(gun).At(8, 0);

  // Top right: the firing effects. The colour takes one row of three boxes
  // with dashes between them, as its label reads; each takes 0 ... 1 only.
  const int fx = IDC_EFFECT_FRAME;
  t.Add(GroupBox(fx, "").At(0, 1).Stretch());
  // Spans five columns, so the long name boxes stretch across the width that the colour row's
  // boxes and dashes take up.
  t.Field(IDC_FIREEFFECT, "GunFireEffect").In(fx).At(0, 0).Span(1, 5);
  t.Field(IDC_FIRESOUND, "GunFireSound").In(fx).At(1, 0).Span(1, 5);
  t.Field(IDC_EFFECTCLASS, "EffectClassName").In(fx).At(2, 0).Span(1, 5);
  t.Field(IDC_ADDLIGHT, "AddLight").In(fx).At(3, 1).Span(1, 5);
  const int colors[3] = {IDC_COLOR_R, IDC_COLOR_G, IDC_COLOR_B};
  // Grid columns of the colour row: i = 0 puts its box at column 0; i = 1 puts a dash at 2 and a
  // box at 3; i = 2 puts a dash at 4 and a box at 5. Component index i picks the part of FireColor
  // that the box edits.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) t.Add(Label("-").In(fx).At(4, 2 * i).AlignText(Align::Center));
    t.Component(colors[i], "FireColor", i, 0, i == 0 ? t.Key("FireColor").label : "")
        .In(fx).At(4, i == 0 ? 0 : 2 * i + 1).Width(kColorWidthDu).Named(kColorNames[i]);
  }
  t.Field(IDC_LIGHTRANGE, "MaxLightRange").In(fx).At(5, 0);
  t.Field(IDC_EFFECTTIME, "EffectTime").In(fx).At(6, 0);

  // Bottom, across both: the tracer.
  const int tracer = IDC_TRACER_FRAME;
  // Row 1 spans both columns, so the tracer frame lies under the two upper frames.
  t.Add(GroupBox(tracer, "").At(1, 0).Span(1, 2));
  t.Field(IDC_TRACERTEXTURE, "TracerTexture").In(tracer).At(0, 0).Span(1, 3);
  // Size, length and distance factor share row 1 at columns 0, 2 and 4, under the texture box that
  // spans three columns.
  t.Field(IDC_TRACERSIZE, "TracerSize").In(tracer).At(1, 0);
  t.Field(IDC_TRACERLENGTH, "TracerLength").In(tracer).At(1, 2);
  t.Field(IDC_TRACERDISTFACTOR, "TracerDistFactor").In(tracer).At(1, 4);
  t.Field(IDC_MAXVISIBLEDIST, "MaxVisibleDist").In(tracer).At(2, 0);
  t.Field(IDC_MAXSTREAKDIST, "MaxStreakVisibleDist").In(tracer).At(2, 2);

  t.Add(Button(IDC_OKBTN, "&OK").Default().Footer());  // Enter presses it
  t.Add(Button(dlg::IDCANCEL, "&Cancel").Footer());     // so does Esc
  return t;
}

// FinishGunData runs first and the reserved word is cleared after it, so whatever FinishGunData
// leaves at offset 468, the stored record has zero there.
void FinishGunDialog(GunData* r) {
  FinishGunData(r);
  r->Reserved468 = 0;
}

// FieldDialog passes the record as untyped bytes; this override only restores the type.
void CGunDlg::Finish(void* record) const { FinishGunDialog(static_cast<GunData*>(record)); }

// Loads sizeof(GunData) bytes, the same size the constructor gave the base.
void GunRecordToDialog(CGunDlg& d, const GunData& r) { d.LoadRecord(&r, sizeof r); }

void GunDialogToRecord(GunData& r, const CGunDlg& d) { d.StoreRecord(&r); }
