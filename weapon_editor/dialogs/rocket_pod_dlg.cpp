#include "weapon_editor/dialogs/rocket_pod_dlg.h"

#include <string>
#include <vector>

#include "weapon_editor/dialogs/weapon_type_ops.h"

namespace {
constexpr int kPositionRowsPerColumn = 8;
constexpr int kPositionColumns = MAX_ROCKETS / kPositionRowsPerColumn;
constexpr int kPositionWidthDu = 36;
constexpr const char* kAxisHeads[3] = {"X", "Y", "Z"};
}  // namespace

CRocketPodDlg::CRocketPodDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), /*commonBlocks=*/true) {}

dlg::PlacementMemory& CRocketPodDlg::Placement() {
  static dlg::PlacementMemory placement;
  return placement;
}

dlg::Template CRocketPodDlg::MakeTemplate() {
  using namespace dlg;
  Template t("Edit Rocket Pod Data", 572, 306);
  t.StackColumns();
  // Four columns, read (and tabbed through) column by column: identity; the
  // fire effect over the rocket data; the cover nodes over the attachment
  // groups; the mission data. The positions below, the full width.
  AddIdentityBlock(t, "", 0, 0, /*rowSpan=*/2);

  t.Add(GroupBox(IDC_FIRE_GROUP, "").At(0, 1));
  t.Add(TextField(IDC_FIRE_EFFECT_NAME, "Fire Effect Name").In(IDC_FIRE_GROUP).At(0, 0));
  t.Add(Edit(IDC_FIRE_EFFECT_TIME, "Effect Time").In(IDC_FIRE_GROUP).At(1, 0));

  t.Add(GroupBox(IDC_ROCKET_GROUP, "Rocket Data").At(1, 1));
  t.Add(TextField(IDC_ROCKET_NAME, "Rocket Name").In(IDC_ROCKET_GROUP).At(0, 0));
  t.Add(Edit(IDC_NUM_ROCKETS, "Num. Rockets").In(IDC_ROCKET_GROUP).At(1, 0));
  t.Add(Edit(IDC_ROF, "ROF (rds/sec)").In(IDC_ROCKET_GROUP).At(2, 0));
  t.Add(CheckBox(IDC_SHOW_ROCKETS, "Show Rockets in Pod").In(IDC_ROCKET_GROUP).At(3, 1));

  t.Add(GroupBox(IDC_COVER_GROUP, "").At(0, 2));
  t.Add(TextField(IDC_FRONT_COVER_NODE, "Front Cover Node Name").In(IDC_COVER_GROUP).At(0, 0));
  t.Add(TextField(IDC_REAR_COVER_NODE, "Rear Cover Node Name").In(IDC_COVER_GROUP).At(1, 0));

  AddAttachmentBlock(t, 1, 2, 1, 1, /*perRow=*/2);
  AddMissionBlock(t, 0, 3, /*rowSpan=*/2, 1, /*wide=*/false);

  // Rows "1" to "32" in four columns of eight, each column headed X, Y, Z.
  t.Add(GroupBox(IDC_POSITIONS_GROUP, "Rocket Positions").At(2, 0).Span(1, 4));
  for (int block = 0; block < kPositionColumns; ++block) {
    const int col = 4 * block;
    for (int axis = 0; axis < 3; ++axis)
      t.Add(Label(kAxisHeads[axis]).AlignText(Align::Center).In(IDC_POSITIONS_GROUP).At(0, col + 1 + axis));
    for (int row = 0; row < kPositionRowsPerColumn; ++row) {
      const int rocket = block * kPositionRowsPerColumn + row;
      const std::string name = "Rocket " + std::to_string(rocket + 1) + " ";
      t.Add(Edit(PositionId(rocket, 0), std::to_string(rocket + 1))
                .In(IDC_POSITIONS_GROUP).At(row + 1, col).Width(kPositionWidthDu).Named(name + kAxisHeads[0]));
      for (int axis = 1; axis < 3; ++axis)
        t.Add(Edit(PositionId(rocket, axis)).In(IDC_POSITIONS_GROUP).At(row + 1, col + 1 + axis)
                  .Width(kPositionWidthDu).Named(name + kAxisHeads[axis]));
    }
  }

  AddButtons(t, /*okDefault=*/true);
  return t;
}

void CRocketPodDlg::OfferNames(WeaponCommandHost& host) {
  // What a pod may fire, as Check wants it: the bombs and missiles.
  std::vector<std::string> names;
  ForEachRecord(host.Document().Records(), [&](const WeaponData* r) {
    if (r->WeaponDataType == WDT_BOMB || r->WeaponDataType == WDT_MISSILE) names.push_back(FixedText(r->TypeName));
  });
  OfferCompletions(IDC_ROCKET_NAME, std::move(names));
}

void CRocketPodDlg::DoDataExchange(dlg::DataExchange& dx) {
  CWeaponEditDlg::DoDataExchange(dx);
  dx.Text(IDC_FIRE_EFFECT_NAME, m_fireEffectName);
  DxReal(dx, IDC_FIRE_EFFECT_TIME, m_fireEffectTime);
  dx.Text(IDC_ROCKET_NAME, m_rocketTypeName);
  DxInt(dx, IDC_NUM_ROCKETS, m_numRockets);
  DxReal(dx, IDC_ROF, m_rof);
  dx.Text(IDC_FRONT_COVER_NODE, m_frontCoverNodeName);
  dx.Text(IDC_REAR_COVER_NODE, m_rearCoverNodeName);
  for (int rocket = 0; rocket < MAX_ROCKETS; ++rocket)
    for (int axis = 0; axis < 3; ++axis) DxReal(dx, PositionId(rocket, axis), m_rocketPositions[rocket][axis]);
  dx.Check(IDC_SHOW_ROCKETS, m_showRockets);
}

void RocketPodToDialog(CRocketPodDlg& d, const WeaponData* r) {
  d.CommonToDialog(r);
  const WeaponRocketPodPart& pod = r->RocketPod;
  d.m_rocketTypeName = FixedText(pod.RocketTypeName);
  d.m_numRockets = pod.NumRockets;
  d.m_rof = pod.ROF;
  d.m_fireEffectName = FixedText(pod.FireEffectName);
  d.m_fireEffectTime = pod.FireEffectTime;
  d.m_frontCoverNodeName = FixedText(pod.FrontCoverNodeName);
  d.m_rearCoverNodeName = FixedText(pod.RearCoverNodeName);
  d.m_showRockets = (r->WeaponFlags & WF_SHOW_ROCKETS) != 0;
  // Every slot, whatever NumRockets says: the record keeps them all.
  for (int rocket = 0; rocket < MAX_ROCKETS; ++rocket)
    for (int axis = 0; axis < 3; ++axis) d.m_rocketPositions[rocket][axis] = pod.RocketPositions[rocket][axis];
}

void DialogToRocketPod(WeaponData* r, const CRocketPodDlg& d) {
  r->WeaponFlags = d.AttachmentBits();
  d.DialogToCommon(r);
  WeaponRocketPodPart& pod = r->RocketPod;
  StoreFixedText(pod.RocketTypeName, d.m_rocketTypeName);
  pod.NumRockets = d.m_numRockets <= 0 ? 0 : d.m_numRockets >= MAX_ROCKETS ? MAX_ROCKETS : d.m_numRockets;
  pod.ROF = d.m_rof;
  StoreFixedText(pod.FireEffectName, d.m_fireEffectName);
  pod.FireEffectTime = d.m_fireEffectTime;
  StoreFixedText(pod.FrontCoverNodeName, d.m_frontCoverNodeName);
  StoreFixedText(pod.RearCoverNodeName, d.m_rearCoverNodeName);
  if (d.m_showRockets) r->WeaponFlags |= WF_SHOW_ROCKETS;
  for (int rocket = 0; rocket < MAX_ROCKETS; ++rocket)
    for (int axis = 0; axis < 3; ++axis) pod.RocketPositions[rocket][axis] = d.m_rocketPositions[rocket][axis];
  FinishRocketPodData(r);
}

void NewRocketPod(WeaponCommandHost& host) { RunNewWeapon<CRocketPodDlg>(host, WDT_ROCKET_POD, DialogToRocketPod); }

void EditRocketPod(WeaponCommandHost& host, RecordId id, const WeaponData* record) {
  RunEditWeapon<CRocketPodDlg>(host, id, record, RocketPodToDialog, DialogToRocketPod);
}
