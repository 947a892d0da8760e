// Set Field in the gun list window: grams typed for a field the record holds
// in kilograms, and a rate of fire multiplied on every gun with the fire
// interval derived from it as the confirmed gun dialog derives it, while the
// words the finishing rule would write regardless (reserved words) keep what
// the records hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor_shell/set_field_dlg.h"
#include "gun_editor/bolttrace_editor.h"
#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_kind.h"
#include "tests/editor_shell/list_window_support.h"

namespace {

using namespace shelltest;
using SF = CSetFieldDlg;

class GunManyStory : public ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    path_ = Data("guns.ini");
    GunList list;
    const struct {
      const char* name;
      float rof, ammoKg;
    } guns[] = {{"Cannon C-20", 6000.0f, 0.1f}, {"Cannon C-30", 1200.0f, 0.4f}};
    for (const auto& g : guns) {
      GunData* r = CreateGunData();
      ASSERT_NE(r, nullptr);
      std::strncpy(r->TypeName, g.name, sizeof r->TypeName - 1);
      r->Caliber = 20.0f;
      r->MuzzleVel = 1000.0f;
      r->ROF = g.rof;
      r->AmmoWt = g.ammoKg;
      FinishGunData(r);
      list.Append(r);
    }
    ASSERT_EQ(WriteRecordFile(list, path_.c_str(), nullptr), 1);
  }
  std::string path_;
};

TEST_F(GunManyStory, GramsAndADerivedIntervalAsTheGunDialogWouldStoreThem) {
  dlg::GTestHost host;
  CBolttraceDlg window;
  host.OnDialog("Bolttrace", [&](DialogDriver& d) {
    d.Click(CListWindowDlg::IDC_FILE_OPEN);
    // A reserved word the finishing rule always writes: Set Field leaves it.
    GunData* first = window.Records().At(0);
    first->Reserved236[0] = 7;
    d.Focus(kList).Keys("Ctrl+A");
    host.OnDialog("Set Field", [](DialogDriver& s) {
      s.Choose(SF::IDC_SF_FIELD, "Ammo Wt (g)").Type(SF::IDC_SF_VALUE, "25").Click(SF::IDC_SF_ADD);
      EXPECT_EQ(s.Text(SF::IDC_SF_PREVIEW), "Ammo Wt (g) of 2 guns: 100 \u2026 400 \u2192 125 \u2026 425");
      s.Click(SF::IDC_SF_OK);
    });
    d.Keys("Ctrl+Shift+E");
    EXPECT_FLOAT_EQ(window.Records().At(0)->AmmoWt, 0.125f);
    EXPECT_FLOAT_EQ(window.Records().At(1)->AmmoWt, 0.425f);
    host.OnDialog("Set Field", [](DialogDriver& s) {
      s.Choose(SF::IDC_SF_FIELD, "ROF (rpm)").Type(SF::IDC_SF_VALUE, "2").Click(SF::IDC_SF_MULTIPLY).Click(SF::IDC_SF_OK);
    });
    d.Keys("Ctrl+Shift+E");
    EXPECT_EQ(window.Document().UndoName(), "Set ROF (rpm) on 2 guns");
    EXPECT_FLOAT_EQ(window.Records().At(0)->ROF, 12000.0f);
    EXPECT_FLOAT_EQ(window.Records().At(0)->FireInterval, 60.0f / 12000.0f);  // derived
    EXPECT_FLOAT_EQ(window.Records().At(1)->FireInterval, 60.0f / 2400.0f);
    EXPECT_EQ(window.Records().At(0)->Reserved236[0], 7);  // kept
    EXPECT_EQ(d.Row(kList, 1), (Names{"Cannon C-30", "20.0", "2400", "1000"}));
    host.ExpectBox("Save changes to guns.ini?", dlg::IDNO);
    d.Focus(kList).Press(Key::Escape);
  });
  host.PickFile(path_);
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
