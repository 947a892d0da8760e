#include "weapon_editor/dialogs/rocket_pod_dlg.h"

#include <string>

namespace {
constexpr int kPositionRowsPerColumn = 8;
constexpr int kPositionColumns = MAX_ROCKETS / kPositionRowsPerColumn;
constexpr int kPositionWidthDu = 36;
}  // namespace

CRocketPodDlg::CRocketPodDlg() : CWeaponEditDlg(MakeTemplate(), Placement(), FinishRocketPodData) {}

FieldTemplate CRocketPodDlg::MakeTemplate() {
  using namespace dlg;
  FieldTemplate t = WeaponTemplate("Edit Rocket Pod Data", 572, 306, WDT_ROCKET_POD);
  t.StackColumns();
  // Four columns, read (and tabbed through) column by column: identity; the
  // fire effect over the rocket data; the cover nodes over the attachment
  // groups; the mission data. The positions below, the full width.
  AddIdentityBlock(t, "", 0, 0, /*rowSpan=*/2);

  t.Add(GroupBox(IDC_FIRE_GROUP, "").At(0, 1));
  TextField(t, IDC_FIRE_EFFECT_NAME, "FireEffectName").In(IDC_FIRE_GROUP).At(0, 0);
  t.Field(IDC_FIRE_EFFECT_TIME, "FireEffectTime").In(IDC_FIRE_GROUP).At(1, 0);

  t.Add(GroupBox(IDC_ROCKET_GROUP, "Rocket Data").At(1, 1));
  TextField(t, IDC_ROCKET_NAME, "RocketTypeName").In(IDC_ROCKET_GROUP).At(0, 0);
  t.Field(IDC_NUM_ROCKETS, "NumRockets").In(IDC_ROCKET_GROUP).At(1, 0);
  t.Field(IDC_ROF, "ROF").In(IDC_ROCKET_GROUP).At(2, 0);
  t.Field(IDC_SHOW_ROCKETS, "ShowRockets").In(IDC_ROCKET_GROUP).At(3, 1);

  t.Add(GroupBox(IDC_COVER_GROUP, "").At(0, 2));
  TextField(t, IDC_FRONT_COVER_NODE, "FrontCoverNodeName").In(IDC_COVER_GROUP).At(0, 0);
  TextField(t, IDC_REAR_COVER_NODE, "RearCoverNodeName").In(IDC_COVER_GROUP).At(1, 0);

  AddAttachmentBlock(t, 1, 2, 1, 1, /*perRow=*/2);
  AddMissionBlock(t, 0, 3, /*rowSpan=*/2, 1, /*wide=*/false);

  // Rows "1" to "32" in four columns of eight, each column headed X, Y, Z;
  // every rocket's row, whatever the count: the record keeps them all.
  t.Add(GroupBox(IDC_POSITIONS_GROUP, "Rocket Positions").At(2, 0).Span(1, 4));
  for (int block = 0; block < kPositionColumns; ++block) {
    const int col = 4 * block;
    for (int axis = 0; axis < 3; ++axis)
      t.Add(Label(kVectorComponents[axis]).AlignText(Align::Center).In(IDC_POSITIONS_GROUP).At(0, col + 1 + axis));
    for (int row = 0; row < kPositionRowsPerColumn; ++row) {
      const int rocket = block * kPositionRowsPerColumn + row;
      const std::string number = std::to_string(rocket + 1);
      for (int axis = 0; axis < 3; ++axis)
        t.Component(PositionId(rocket, axis), "Rocket%02dPosition", axis, rocket, axis == 0 ? number : std::string())
            .In(IDC_POSITIONS_GROUP).At(row + 1, axis == 0 ? col : col + 1 + axis).Width(kPositionWidthDu)
            .Named("Rocket " + number + " " + kVectorComponents[axis]);
    }
  }

  AddButtons(t, /*okDefault=*/true);
  return t;
}

void RocketPodToDialog(CRocketPodDlg& d, const WeaponData* r) { d.Load(r); }

void DialogToRocketPod(WeaponData* r, const CRocketPodDlg& d) { d.Store(r); }
