#include "weapon_editor/dialogs/weapons_rack_dlg.h"

#include <string>
#include <vector>

#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {
constexpr int kCellWidthDu = 36;
constexpr int kGapWidthDu = 6;  // between the positions and the angles
constexpr const char* kPositionHeads[3] = {"X", "Y", "Z"};
constexpr const char* kAngleHeads[3] = {"Yaw", "Pitch", "Roll"};

// The dialog's entries are the rack types of the key WeaponsRackType, in order.
uint32_t RackStationClass(int index) { return kRackTypes[index].value; }
}  // namespace

const char* const CWeaponsRackDlg::kRackTypeLabels[kRackTypeCount] = {
    "Twin Bomb Rack",   "Twin IRM Rack",   "Twin AHM Rack", "Triple Bomb Rack", "Triple Homing Rocket Rack",
    "Multiple Bomb Rack"};

int CWeaponsRackDlg::RackTypeIndex(uint32_t stationClass) {
  const KeyChoice* rack = RackTypeByStationClass(stationClass);
  return rack != nullptr ? static_cast<int>(rack - kRackTypes) : -1;
}

CWeaponsRackDlg::CWeaponsRackDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), /*commonBlocks=*/true) {
  BindList(IDC_RACK_TYPE, std::vector<std::string>(kRackTypeLabels, kRackTypeLabels + kRackTypeCount),
           m_rackType);
}

dlg::PlacementMemory& CWeaponsRackDlg::Placement() {
  static dlg::PlacementMemory placement;
  return placement;
}

dlg::Template CWeaponsRackDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Weapons Rack Data", 537, 215);
  AddIdentityBlock(t, "", 0, 0);

  const int r = IDC_RACK_GROUP;
  t.Add(GroupBox(r, "Rack Type").At(0, 1));
  t.Add(DropDown(IDC_RACK_TYPE).In(r).At(0, 0).Span(1, 3));
  t.Add(Edit(IDC_NUM_WEAPONS, "Num Weapons").In(r).At(1, 0).Span(1, 2));
  t.Add(Edit(IDC_LOAD_LIMIT, "Load Limit, each (kg)").In(r).At(2, 0).Span(1, 2));
  // "Length Limit" names the row, so that the rack's "Length (m)" is not
  // taken for the rack's own length.
  t.Add(Label("Length Limit").In(r).At(3, 0));
  t.Add(Edit(IDC_LENGTH_LIMIT, "Length (m)").In(r).At(3, 1).Width(kCellWidthDu).Named("Length Limit (m)"));

  AddAttachmentBlock(t, 0, 2, 1, 1, /*perRow=*/2);

  // Rows "1" to "6": x, y, z of the point, then (after a gap) its yaw,
  // pitch, roll; the row number stands once, left of the row.
  const int p = IDC_POINTS_GROUP;
  t.Add(GroupBox(p, "Attachment Positions and Angles").At(1, 0).Span(1, 2));
  for (int i = 0; i < 3; ++i) {
    t.Add(Label(kPositionHeads[i]).AlignText(Align::Center).In(p).At(0, 1 + i));
    t.Add(Label(kAngleHeads[i]).AlignText(Align::Center).In(p).At(0, 5 + i));
  }
  t.Add(Label("").In(p).At(0, 4).Width(kGapWidthDu));
  for (int point = 0; point < MAX_RACK_WEAPONS; ++point) {
    const std::string number = std::to_string(point + 1);
    const std::string name = "Attachment " + number + " ";
    const int row = point + 1;
    t.Add(Edit(PositionId(point, 0), number).In(p).At(row, 0).Width(kCellWidthDu).Named(name + kPositionHeads[0]));
    t.Add(Edit(PositionId(point, 1)).In(p).At(row, 2).Width(kCellWidthDu).Named(name + kPositionHeads[1]));
    t.Add(Edit(PositionId(point, 2)).In(p).At(row, 3).Width(kCellWidthDu).Named(name + kPositionHeads[2]));
    t.Add(Edit(AngleId(point, kYaw)).In(p).At(row, 5).Width(kCellWidthDu).Named(name + kAngleHeads[0]));
    t.Add(Edit(AngleId(point, kPitch)).In(p).At(row, 6).Width(kCellWidthDu).Named(name + kAngleHeads[1]));
    t.Add(Edit(AngleId(point, kRoll)).In(p).At(row, 7).Width(kCellWidthDu).Named(name + kAngleHeads[2]));
  }

  AddMissionBlock(t, 1, 2, 1, 1, /*wide=*/false);
  AddButtons(t, /*okDefault=*/true);
  return t;
}

void CWeaponsRackDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  DxInt(dx, IDC_NUM_WEAPONS, m_numWeapons);
  DxReal(dx, IDC_LOAD_LIMIT, m_loadLimit);
  DxReal(dx, IDC_LENGTH_LIMIT, m_lengthLimit);
  for (int point = 0; point < MAX_RACK_WEAPONS; ++point) {
    for (int axis = 0; axis < 3; ++axis) DxReal(dx, PositionId(point, axis), m_attachmentPositions[point][axis]);
    for (int column = 0; column < 3; ++column)
      DxReal(dx, AngleId(point, column), m_attachmentAngles[point][AngleComponent(column)]);
  }
}

void WeaponsRackToDialog(CWeaponsRackDlg& d, const WeaponData* r) {
  d.CommonToDialog(r);
  d.m_rackType = CWeaponsRackDlg::RackTypeIndex(r->StationClass);
  const WeaponRackPart& rack = r->Rack;
  d.m_numWeapons = rack.NumWeapons;
  d.m_loadLimit = rack.LoadLimit;
  d.m_lengthLimit = rack.LengthLimit;
  // Every point, whatever NumWeapons says; angles stay in radians.
  for (int point = 0; point < MAX_RACK_WEAPONS; ++point) {
    for (int axis = 0; axis < 3; ++axis) {
      d.m_attachmentPositions[point][axis] = rack.AttachmentPositions[point][axis];
      d.m_attachmentAngles[point][axis] = rack.AttachmentAngles[point][axis];
    }
  }
}

void DialogToWeaponsRack(WeaponData* r, const CWeaponsRackDlg& d) {
  r->WeaponFlags = d.AttachmentBits();
  d.DialogToCommon(r);
  if (d.m_rackType >= 0 && d.m_rackType < CWeaponsRackDlg::kRackTypeCount)
    r->StationClass = RackStationClass(d.m_rackType);
  WeaponRackPart& rack = r->Rack;
  rack.NumWeapons = d.m_numWeapons <= 0                ? 0
                    : d.m_numWeapons >= MAX_RACK_WEAPONS ? MAX_RACK_WEAPONS
                                                         : d.m_numWeapons;
  rack.LoadLimit = d.m_loadLimit;
  rack.LengthLimit = d.m_lengthLimit;
  for (int point = 0; point < MAX_RACK_WEAPONS; ++point) {
    for (int axis = 0; axis < 3; ++axis) {
      rack.AttachmentPositions[point][axis] = d.m_attachmentPositions[point][axis];
      rack.AttachmentAngles[point][axis] = d.m_attachmentAngles[point][axis];
    }
  }
  FinishWeaponsRackData(r);
}

void NewWeaponsRack(WeaponCommandHost& host) {
  RunNewWeapon<CWeaponsRackDlg>(host, WDT_WEAPONS_RACK, DialogToWeaponsRack);
}

void EditWeaponsRack(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CWeaponsRackDlg>(host, id, record, WeaponsRackToDialog, DialogToWeaponsRack);
}
