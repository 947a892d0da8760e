#include "weapon_editor/dialogs/weapons_rack_dlg.h"

#include <string>

namespace {
constexpr int kCellWidthDu = 36;
constexpr int kGapWidthDu = 6;  // between the positions and the angles
constexpr const char* kAngleHeads[3] = {"Yaw", "Pitch", "Roll"};
}  // namespace

CWeaponsRackDlg::CWeaponsRackDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishWeaponsRackData) {
  static_cast<WeaponData*>(InitialRecord())->StationClass = kRackTypes[0].value;
}

FieldTemplate CWeaponsRackDlg::MakeTemplate() {
  using namespace dlg;
  FieldTemplate t = WeaponTemplate("Edit Weapons Rack Data", 537, 215, WDT_WEAPONS_RACK);
  AddIdentityBlock(t, "", 0, 0);

  const int r = IDC_RACK_GROUP;
  t.Add(GroupBox(r, t.Key("WeaponsRackType").label).At(0, 1));
  t.Field(IDC_RACK_TYPE, "WeaponsRackType", "").In(r).At(0, 0).Span(1, 3);
  t.Field(IDC_NUM_WEAPONS, "NumWeapons").In(r).At(1, 0).Span(1, 2);
  t.Field(IDC_LOAD_LIMIT, "LoadLimit").In(r).At(2, 0).Span(1, 2);
  // "Length Limit" names the row, so that the rack's "Length (m)" is not
  // taken for the rack's own length.
  t.Add(Label("Length Limit").In(r).At(3, 0));
  t.Field(IDC_LENGTH_LIMIT, "LengthLimit", "Length (m)").In(r).At(3, 1).Width(kCellWidthDu).Named(
      t.Key("LengthLimit").label);

  AddAttachmentBlock(t, 0, 2, 1, 1, /*perRow=*/2);

  // Rows "1" to "6": x, y, z of the point, then (after a gap) its yaw,
  // pitch, roll in radians; the row number stands once, left of the row.
  const int p = IDC_POINTS_GROUP;
  t.Add(GroupBox(p, "Attachment Positions and Angles").At(1, 0).Span(1, 2));
  for (int i = 0; i < 3; ++i) {
    t.Add(Label(kVectorComponents[i]).AlignText(Align::Center).In(p).At(0, 1 + i));
    t.Add(Label(kAngleHeads[i]).AlignText(Align::Center).In(p).At(0, 5 + i));
  }
  t.Add(Label("").In(p).At(0, 4).Width(kGapWidthDu));
  for (int point = 0; point < MAX_RACK_WEAPONS; ++point) {
    const std::string number = std::to_string(point + 1);
    const std::string name = "Attachment " + number + " ";
    const int row = point + 1;
    for (int axis = 0; axis < 3; ++axis)
      t.Component(PositionId(point, axis), "Attachment%02dPosition", axis, point, axis == 0 ? number : std::string())
          .In(p).At(row, axis == 0 ? 0 : axis + 1).Width(kCellWidthDu).Named(name + kVectorComponents[axis]);
    for (int column = 0; column < 3; ++column)
      t.Component(AngleId(point, column), "Attachment%02dAngle", AngleComponent(column), point)
          .In(p).At(row, 5 + column).Width(kCellWidthDu).Named(name + kAngleHeads[column]);
  }

  AddMissionBlock(t, 1, 2, 1, 1, /*wide=*/false);
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void WeaponsRackToDialog(CWeaponsRackDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToWeaponsRack(WeaponData* r, const CWeaponsRackDlg& d) { d.Store(r); }
