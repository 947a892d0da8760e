// Helpers of the gun dialog stories: the real gun list window in a fresh
// start directory with the engine up, gun files written through the real
// writer (or as text, for values the writer's six decimals would round),
// and the gun dialog's placement memory as at program start.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "gun_editor/bolttrace_editor.h"
#include "gun_editor/data/gun_data.h"
#include "gun_editor/data/gun_kind.h"
#include "gun_editor/gun_dlg.h"
#include "platform/testing/dialog/test_host_gtest.h"
#include "tests/editor_shell/list_window_support.h"

namespace guntest {

constexpr const char* kMain = "Bolttrace";
constexpr const char* kEdit = "Edit Gun Data";
using shelltest::kList;
using shelltest::kOpen;
constexpr int kNewGun = CListWindowDlg::IDC_NEW_RECORD;
constexpr int kEditGun = CListWindowDlg::IDC_EDIT_RECORD;

// A record as the reader leaves it: zero-filled, texts terminated, finished.
inline GunData MakeGun(const char* name, float caliber = 20, float rof = 600,
                       float muzzleVel = 1000) {
  GunData g;
  std::memset(&g, 0, sizeof g);
  std::snprintf(g.TypeName, sizeof g.TypeName, "%s", name);
  g.Caliber = caliber;
  g.ROF = rof;
  g.MuzzleVel = muzzleVel;
  FinishGunData(&g);
  return g;
}

inline std::string Bytes(const GunData& g) {
  return std::string(reinterpret_cast<const char*>(&g), sizeof g);
}

// The dialog's placement memory as at program start, a test host, and the
// real list window.
class GunDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { CGunDlg::s_placement = dlg::PlacementMemory{}; }
  dlg::GTestHost host;
};

class GunStory : public shelltest::ListWindowTest {
 protected:
  void SetUp() override {
    ListWindowTest::SetUp();
    CGunDlg::s_placement = dlg::PlacementMemory{};
  }

  // data/guns.ini with these guns, through the real writer.
  std::string WriteGuns(std::initializer_list<GunData> guns) {
    GunList list;
    for (const GunData& g : guns) {
      GunData* r = CreateGunData();
      std::memcpy(r, &g, sizeof g);
      list.Append(r);
    }
    std::string path = Data("guns.ini");
    EXPECT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1);
    return path;
  }
  // data/guns.ini with exactly this text.
  std::string WriteGunText(const std::string& text) {
    std::string path = Data("guns.ini");
    shelltest::WriteBytes(path, text);
    return path;
  }

  // In the main window's step: Open, answered by the PickFile queued next.
  static void Open(dlg::DialogDriver& d) { d.Click(kOpen); }

  dlg::GTestHost host;
  CBolttraceDlg window;
};

}  // namespace guntest
