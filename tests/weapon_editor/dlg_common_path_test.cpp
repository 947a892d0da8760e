// The whole path once: a weapon file opened, a bomb and a missile edited in
// their dialogs, saved, and the two files compared with what the batch mode
// writes (it reads and finishes the records without any dialog).
#include <string>

#include "dlg_all_types_support.h"
#include "document/batch_convert.h"
#include "document/record_batch_kind.h"
#include "editor_shell/app_engine.h"
#include "weapon_editor/dialogs/bomb_dlg.h"
#include "weapon_editor/dialogs/missile_dlg.h"

namespace {

using dlg::DialogDriver;
using namespace dlgtest;

std::string TextOf(const std::string& path) { return datatest::ReadBytes(path); }

std::string DatOf(const std::string& iniPath) {
  return datatest::ReadBytes(iniPath.substr(0, iniPath.size() - 3) + "dat");
}

class EditPathTest : public ::testing::Test {
 protected:
  // One session of the program: the engine up, the file opened, `edit` run,
  // the document saved as `savedPath`, the engine down.
  void Session(const std::string& openPath, const std::string& savedPath, const std::function<void()>& edit) {
    ASSERT_TRUE(appStartEngine());
    ASSERT_TRUE(window.Open(openPath));
    edit();
    datatest::CapturedMessages<DocumentFileMessages> messages;
    EXPECT_EQ(WriteRecordFile(window.Records(), savedPath.c_str(), &messages), 1);
    window.document.DestroyRecords();
    appStopEngine();
  }
  // The batch mode's conversion of `input` into `output` and its binary file.
  void Batch(const std::string& input, const std::string& output) {
    RecordBatchKind<WeaponKind> kind("Stowmaster");
    ASSERT_EQ(batchConvert(kind, appBatchShell(), input.c_str(), output.c_str()), 0);
  }
  void EditRow(int row, const char* caption, const std::function<void(DialogDriver&)>& step) {
    host.OnDialog(caption, [&](DialogDriver& d) {
      step(d);
      d.Click(CWeaponEditDlg::IDC_OK_BUTTON);
      EXPECT_FALSE(d.IsOpen());
    });
    window.selected = row;
    EditWeaponCommand(window);
    EXPECT_TRUE(host.Finished());
  }

  datatest::TempDir dir;
  dlg::GTestHost host;
  ListWindow window;
};

TEST_F(EditPathTest, EditedBombAndMissileSaveAsTheBatchModeWritesThem) {
  std::vector<std::string> bomb = BombKeys("BL755", "NATO,USN");
  std::string full = "Cluster bomb with a descriptive name that runs on";
  while (full.size() < 127) full += full.size() % 3 ? 'o' : '-';
  bomb[1] = "FullName=" + full;
  for (std::string& k : bomb)
    if (k == "SpinStabilized=FALSE") k = "SpinStabilized=TRUE";
  const std::string input = dir / "weapons.ini";
  datatest::WriteBytes(input, Section(1, bomb) + Section(2, MissileKeys("Kestrel AM-3L", "WP,USAF")) +
                                  Section(3, RocketPodKeys("Quiver RP-7", "NATO")));

  // Edit both without changes, save.
  const std::string saved = dir / "saved.ini";
  Session(input, saved, [&] {
    EditRow(0, "Edit Bomb Data", [](DialogDriver&) {});
    EditRow(1, "Edit Missile Data", [](DialogDriver&) {});
    EXPECT_TRUE(window.modified);
  });
  const std::string batched = dir / "batched.ini";
  Batch(input, batched);
  EXPECT_EQ(TextOf(saved), TextOf(batched));
  EXPECT_EQ(DatOf(saved), DatOf(batched));
  EXPECT_NE(TextOf(saved).find("SpinStabilized=TRUE"), std::string::npos);
  EXPECT_NE(TextOf(saved).find("FullName=" + full + "\r\n"), std::string::npos);

  // One field of each changed: the saved files are what the batch mode makes
  // of the saved text file, so the dialogs derived what the reader derives.
  const std::string changed = dir / "changed.ini";
  Session(saved, changed, [&] {
    EditRow(0, "Edit Bomb Data", [](DialogDriver& d) { d.Choose(CBombDlg::IDC_GUIDANCE_TYPE, "TV Homing"); });
    EditRow(1, "Edit Missile Data",
            [](DialogDriver& d) { d.Choose(CMissileDlg::IDC_GUIDANCE_TYPE, "Anti-Radiation"); });
  });
  const std::string rebatched = dir / "rebatched.ini";
  Batch(changed, rebatched);
  EXPECT_EQ(TextOf(changed), TextOf(rebatched));
  EXPECT_EQ(DatOf(changed), DatOf(rebatched));
  EXPECT_NE(TextOf(changed), TextOf(saved));
  EXPECT_NE(TextOf(changed).find("GuidanceType=5\r\n"), std::string::npos);
  EXPECT_NE(TextOf(changed).find("GuidanceType=9\r\n"), std::string::npos);
}

}  // namespace
