// Undo and redo hold whatever the user does: random sequences of the list
// window's commands (New and Edit through their dialogs, Copy, Delete, the
// moves, Undo and Redo, row clicks) on the fixture document, then undo all
// (the saved pair is the pair of the opened document again, and the
// document unmodified) and redo all (the pair saved before the undo again).
// Each sequence has its own seed, printed when it fails; EDITORS_UNDO_SEED
// runs that one sequence alone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/weapon_editor/list_support.h"
#include "weapon_editor/dialogs/new_weapon_dlg.h"
#include "weapon_editor/dialogs/weapon_edit_dlg.h"
#include "weapon_editor/stowmaster_editor.h"

namespace {

using namespace shelltest;
using namespace weaponlist;
using E = CWeaponEditDlg;
using W = CListWindowDlg;

constexpr int kSequences = 300;
constexpr unsigned kFirstSeed = 20150;

const char* const kEditCaptions[WEAPON_TYPE_COUNT] = {
    "Edit Bomb Data", "Edit Missile Data", "Edit Rocket Pod Data", "Edit Gun Pod Data",
    nullptr,          "Edit Fuel Tank Data", "Edit Weapons Rack Data"};

class UndoProperty : public ListWindowTest {
 protected:
  // The pairs are saved in memory-backed storage where there is some: a save
  // syncs its files to disk, and there are four saves per sequence.
  void SetUp() override {
    ListWindowTest::SetUp();
    char pattern[] = "/dev/shm/editors-undo-XXXXXX";
    const char* made = std::filesystem::is_directory("/dev/shm") ? mkdtemp(pattern) : nullptr;
    scratch_ = made != nullptr ? std::string(made) : data_;
  }
  void TearDown() override {
    std::error_code ignored;
    if (scratch_ != data_) std::filesystem::remove_all(scratch_, ignored);
    ListWindowTest::TearDown();
  }
  // Both files of the document as a save writes them, to `name`.ini/.dat.
  std::string SavedPair(const std::string& name) {
    const std::string ini = scratch_ + "/" + name + ".ini";
    EXPECT_EQ(window.Document().Write(ini.c_str(), &window), 1);
    return ReadBytes(ini) + "\n--dat--\n" + ReadBytes(scratch_ + "/" + name + ".dat");
  }
  // "" when equal, else where the two pairs part.
  static std::string FirstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t from = at < 40 ? 0 : at - 40;
    return "byte " + std::to_string(at) + ": ..." + a.substr(from, 80) + "... vs ..." + b.substr(from, 80) + "...";
  }
  // Every row shows its record: the view follows the document.
  void ExpectRowsShowRecords(DialogDriver& d) {
    std::vector<std::string> names;
    for (int i = 0; i < window.Records().Count(); ++i) names.push_back(FixedText(window.Records().At(i)->TypeName));
    EXPECT_EQ(RowNames(d.List(W::IDC_LIST)), names);
  }

  // One random user action. `tag` makes the names it types unique.
  void RandomAction(std::mt19937& rng, DialogDriver& d, const std::string& tag) {
    const int rows = d.List(W::IDC_LIST).GetItemCount();
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    switch (pick(10)) {
      case 0:
        d.ClickRow(W::IDC_LIST, rows > 0 ? pick(rows) : -1);
        break;
      case 1: {  // New Weapon: a bomb or a missile, now and then under a name already there
        const int type = pick(2) == 0 ? WDT_BOMB : WDT_MISSILE;
        std::string name = "N" + tag;
        const bool taken = rows > 0 && pick(6) == 0;
        if (taken) name = window.Records().At(pick(rows))->TypeName;
        host.OnDialog("New Weapon Dialog", [type](DialogDriver& n) {
          n.Click(CNewWeaponDlg::IDC_BOMB + type).Click(CNewWeaponDlg::IDC_OK_BUTTON);
        });
        host.OnDialog(kEditCaptions[type], [name](DialogDriver& e) {
          e.Type(E::IDC_TYPE_NAME, name).Type(E::IDC_MASS, "100").Click(E::IDC_OK_BUTTON);
        });
        if (taken) host.OnMessageBox([](dlg::MessageBoxDriver& b) { b.Answer(dlg::IDOK); });
        d.Click(W::IDC_NEW_RECORD);
        break;
      }
      case 2: {  // Edit: the name and the mass, or Cancel
        const int row = d.List(W::IDC_LIST).GetSelected();
        if (row < 0) break;
        const char* caption = kEditCaptions[window.Records().At(row)->WeaponDataType];
        if (caption == nullptr) break;
        const bool ok = pick(5) != 0;
        const std::string name = "E" + tag, mass = std::to_string(1 + pick(900));
        host.OnDialog(caption, [ok, name, mass](DialogDriver& e) {
          if (!ok) {
            e.Click(dlg::IDCANCEL);
            return;
          }
          e.Type(E::IDC_TYPE_NAME, name).Type(E::IDC_MASS, mass).Click(E::IDC_OK_BUTTON);
        });
        d.Click(W::IDC_EDIT_RECORD);
        break;
      }
      case 3: d.Click(W::IDC_COPY_RECORD); break;
      case 4:
      case 5: d.Click(W::IDC_DELETE_RECORD); break;
      case 6: d.Click(W::IDC_MOVE_UP); break;
      case 7: d.Click(W::IDC_MOVE_DOWN); break;
      case 8: window.SendCommand(W::IDC_UNDO); break;
      case 9: window.SendCommand(W::IDC_REDO); break;
    }
  }

  dlg::GTestHost host;
  CStowmasterDlg window;
  std::string scratch_;
};

TEST_F(UndoProperty, UndoAllGivesTheOpenedPairAndRedoAllThePairBeforeTheUndo) {
  const std::string fixture = Data("all.ini");
  WriteBytes(fixture, ReadBytes(std::string(EDITORS_SOURCE_DIR) + "/tests/weapon_editor/fixtures/all_types.INI"));
  const char* only = getenv("EDITORS_UNDO_SEED");
  const unsigned first = only != nullptr ? static_cast<unsigned>(strtoul(only, nullptr, 10)) : kFirstSeed;
  const int sequences = only != nullptr ? 1 : kSequences;
  host.OnDialog("Stowmaster", [&](DialogDriver& d) {
    for (int s = 0; s < sequences && !HasFailure(); ++s) {
      const unsigned seed = first + static_cast<unsigned>(s);
      SCOPED_TRACE("seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      if (window.IsModified()) host.ExpectBox("Save changes to all.ini?", dlg::IDNO);
      host.PickFile(fixture);
      d.Click(W::IDC_FILE_OPEN);
      ASSERT_FALSE(window.Document().CanUndo());
      const std::string opened = SavedPair("opened");

      const int actions = 1 + static_cast<int>(rng() % 24);
      for (int a = 0; a < actions; ++a) RandomAction(rng, d, std::to_string(s) + "-" + std::to_string(a));
      ASSERT_TRUE(host.Finished());
      ExpectRowsShowRecords(d);
      const std::string before = SavedPair("before");

      int undone = 0;
      for (; window.Document().CanUndo(); ++undone) window.SendCommand(W::IDC_UNDO);
      EXPECT_EQ(FirstDifference(SavedPair("undone"), opened), "");
      EXPECT_FALSE(window.IsModified());
      ExpectRowsShowRecords(d);

      // Redo as many steps as were undone (steps undone within the sequence stay undone).
      for (int i = 0; i < undone; ++i) window.SendCommand(W::IDC_REDO);
      EXPECT_EQ(FirstDifference(SavedPair("redone"), before), "");
      ExpectRowsShowRecords(d);
    }
    if (window.IsModified()) host.ExpectBox("Save changes to all.ini?", dlg::IDNO);
    d.Press(dlg::Key::Escape);
  });
  window.DoModal();
  EXPECT_TRUE(host.Finished());
}

}  // namespace
