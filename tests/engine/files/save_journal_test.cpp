// A save's journal lies in a folder that may come from anywhere, so it acts
// only on the document's own files: a crafted journal (names outside the
// folder, separators, other files, side names not of the save's pattern,
// links, malformed, cut short, oversized, the old form with whole paths) is
// never acted on. A genuine one recovers in place wherever the folder went,
// completes or undoes the save as its files stand, and keeps a text file
// changed since the save was cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/files/content_hash.h"
#include "engine/files/save_journal.h"
#include "files_test_support.h"

namespace {

using namespace files_test;
namespace fs = std::filesystem;

const std::string kOldText = "[Old]\r\nA=1\r\n", kNewText = "[New]\r\nA=2\r\n";
const std::string kOldBinary = "old binary", kNewBinary = "new binary!";

uint64_t Hash(const std::string& bytes) {
  ContentHash h;
  h.Add(bytes.data(), bytes.size());
  return h.Value();
}

// A journal's bytes in its own form: a length, a blank, the bytes, a line end.
std::string Field(const std::string& v) { return std::to_string(v.size()) + " " + v + "\n"; }

class SaveJournalTest : public FilesTest {
 protected:
  // mod/ holds the document; home/ the files a hostile journal aims at.
  void SetUp() override {
    FilesTest::SetUp();
    mod_ = Path("mod");
    home_ = Path("home");
    fs::create_directories(mod_);
    fs::create_directories(home_);
    WriteBytes(home_ + "/thesis.odt", "the user's thesis");
    WriteBytes(home_ + "/bashrc", "the user's settings");
  }
  static SaveJournalScope Scope(const std::string& folder) { return {folder, ".w.ini.journal", "w.ini", "w.dat"}; }

  // Every file under the test's folder: its bytes, or where a link leads.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      const std::string name = e.path().string().substr(dir_.size());
      if (e.is_symlink()) all[name] = "-> " + fs::read_symlink(e.path()).string();
      else if (e.is_regular_file()) all[name] = ReadBytes(e.path().string());
      else all[name] = "(folder)";
    }
    return all;
  }
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // What a save of the new texts over the old ones leaves in `folder` when
  // it is cut short after `renamed` of its two renames (the binary file's
  // first): the old files kept by hard links, the new ones in their
  // temporary files or in place, and the journal.
  static void Interrupted(const std::string& folder, int renamed) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    WriteBytes(folder + "/w.ini", kOldText);
    WriteBytes(folder + "/w.dat", kOldBinary);
    ASSERT_EQ(::link((folder + "/w.dat").c_str(), (folder + "/.w.dat.7.0.bak").c_str()), 0);
    ASSERT_EQ(::link((folder + "/w.ini").c_str(), (folder + "/.w.ini.7.1.bak").c_str()), 0);
    WriteBytes(folder + "/.w.dat.7.2.tmp", kNewBinary);
    WriteBytes(folder + "/.w.ini.7.3.tmp", kNewText);
    ASSERT_EQ(WriteSaveJournal(folder + "/.w.ini.journal",
                               {{"w.dat", ".w.dat.7.2.tmp", ".w.dat.7.0.bak", kNewBinary.size(), Hash(kNewBinary)},
                                {"w.ini", ".w.ini.7.3.tmp", ".w.ini.7.1.bak", kNewText.size(), Hash(kNewText), true,
                                 kOldText.size(), Hash(kOldText)}}),
              1);
    if (renamed >= 1) fs::rename(folder + "/.w.dat.7.2.tmp", folder + "/w.dat");
    if (renamed >= 2) fs::rename(folder + "/.w.ini.7.3.tmp", folder + "/w.ini");
  }

  std::string mod_, home_;
};

TEST_F(SaveJournalTest, ACraftedJournalIsNeverActedOn) {
  const std::string home = home_;
  // A journal in the current form; the new file's size and hash are those of
  // the payload the attacker put beside it, so that nothing but the names
  // can stop it.
  auto journal = [](std::vector<std::vector<std::string>> entries) {
    std::string j = "SAVE-JOURNAL 2\n" + Field(std::to_string(entries.size()));
    for (const auto& e : entries)
      j += Field(e[0]) + Field(e[1]) + Field(e[2]) + Field(std::to_string(7)) + Field(std::to_string(Hash("payload"))) +
           Field("0") + Field("0") + Field("0");
    return j + "END\n";
  };
  const std::string valid = journal({{"w.ini", ".w.ini.1.1.tmp", ""}});
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(const std::string& mod)> setUp;
  };
  const std::vector<Case> cases = {
      {"a backup outside the folder", journal({{"w.ini", ".w.ini.1.1.tmp", home + "/thesis.odt"}}), nullptr},
      {"a target outside the folder", journal({{home + "/bashrc", ".w.ini.1.1.tmp", ""}}), nullptr},
      {"a target up the tree", journal({{"../home/bashrc", ".w.ini.1.1.tmp", ""}}), nullptr},
      {"a separator in a temporary name", journal({{"w.ini", "sub/.w.ini.1.1.tmp", ""}}),
       [](const std::string& mod) { WriteBytes(mod + "/sub/.w.ini.1.1.tmp", "payload"); }},
      {"a backslash in a backup name", journal({{"w.ini", ".w.ini.1.1.tmp", "..\\home\\thesis.odt"}}), nullptr},
      {"another file of the folder", journal({{"notes.txt", ".notes.txt.1.1.tmp", ""}}),
       [](const std::string& mod) { WriteBytes(mod + "/.notes.txt.1.1.tmp", "payload"); }},
      {"a temporary name not of a save", journal({{"w.ini", "payload", ""}}),
       [](const std::string& mod) { WriteBytes(mod + "/payload", "payload"); }},
      {"one name twice", journal({{"w.ini", ".w.ini.1.1.tmp", ""}, {"w.ini", ".w.ini.1.1.tmp", ""}}), nullptr},
      {"a temporary file that is a link out", valid,
       [home](const std::string& mod) {
         fs::remove(mod + "/.w.ini.1.1.tmp");
         fs::create_symlink(home + "/thesis.odt", mod + "/.w.ini.1.1.tmp");
       }},
      {"a backup that is a folder", journal({{"w.ini", ".w.ini.1.1.tmp", ".w.ini.1.2.bak"}}),
       [](const std::string& mod) { fs::create_directories(mod + "/.w.ini.1.2.bak"); }},
      {"a journal that is a link", "",
       [home, valid](const std::string& mod) {
         WriteBytes(home + "/journal", valid);
         fs::create_symlink(home + "/journal", mod + "/.w.ini.journal");
       }},
      {"cut short", valid.substr(0, 30), nullptr},
      {"a count out of range", "SAVE-JOURNAL 2\n1 9\n" + valid.substr(valid.find('\n', 16) + 1), nullptr},
      {"oversized", "SAVE-JOURNAL 2\n" + std::string(1 << 20, '9'), nullptr},
      {"the old form, with whole paths",
       "SAVE-JOURNAL 1\n" + Field("1") + Field(mod_ + "/w.ini") + Field(mod_ + "/.w.ini.1.1.tmp") +
           Field(home + "/thesis.odt") + Field("0") + Field("0") + "END\n",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(mod_)) fs::remove_all(e.path());
    WriteBytes(mod_ + "/w.ini", kOldText);
    WriteBytes(mod_ + "/.w.ini.1.1.tmp", "payload");
    if (!c.bytes.empty()) WriteBytes(mod_ + "/.w.ini.journal", c.bytes);
    if (c.setUp) c.setUp(mod_);
    const auto before = Snapshot();
    EXPECT_EQ(PlanSaveRecovery(Scope(mod_)), SAVE_RECOVERY_UNCHECKED);
    EXPECT_EQ(RecoverSaveJournal(Scope(mod_)), SAVE_RECOVERY_UNCHECKED);
    EXPECT_EQ(Snapshot(), before) << "something was renamed or removed";
  }
}

TEST_F(SaveJournalTest, EachStateOfACutShortSaveIsCompletedUndoneOrKept) {
  struct Case {
    const char* what;
    int renamed;
    std::function<void(const std::string& mod)> after;  // what happened to the folder since
    SaveRecovery outcome;
    std::string text, binary;  // the files after the recovery
  };
  const std::vector<Case> cases = {
      {"journal written, nothing renamed", 0, nullptr, SAVE_RECOVERY_COMPLETE, kNewText, kNewBinary},
      {"between the two renames", 1, nullptr, SAVE_RECOVERY_COMPLETE, kNewText, kNewBinary},
      {"both renamed, journal left", 2, nullptr, SAVE_RECOVERY_COMPLETE, kNewText, kNewBinary},
      {"the new text file is gone", 1, [](const std::string& m) { fs::remove(m + "/.w.ini.7.3.tmp"); },
       SAVE_RECOVERY_UNDO, kOldText, kOldBinary},
      {"the new text file was changed", 1, [](const std::string& m) { WriteBytes(m + "/.w.ini.7.3.tmp", "[X]\r\n"); },
       SAVE_RECOVERY_UNDO, kOldText, kOldBinary},
      // Edited in place, as many editors write a file with a second name:
      // the backup, that second name, changes with it.
      {"the text edited by hand between the renames", 1, [](const std::string& m) { WriteBytes(m + "/w.ini", "hand"); },
       SAVE_RECOVERY_KEEP_TEXT, "hand", kNewBinary},
      {"the text edited by hand before any rename", 0, [](const std::string& m) { WriteBytes(m + "/w.ini", "hand"); },
       SAVE_RECOVERY_KEEP_TEXT, "hand", kOldBinary},
      {"the saved text edited by hand", 2, [](const std::string& m) { WriteBytes(m + "/w.ini", "hand"); },
       SAVE_RECOVERY_KEEP_TEXT, "hand", kNewBinary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Interrupted(mod_, c.renamed);
    if (c.after) c.after(mod_);
    EXPECT_EQ(PlanSaveRecovery(Scope(mod_)), c.outcome);
    EXPECT_EQ(RecoverSaveJournal(Scope(mod_)), c.outcome);
    EXPECT_EQ(ReadBytes(mod_ + "/w.ini"), c.text);
    EXPECT_EQ(ReadBytes(mod_ + "/w.dat"), c.binary);
    // The journal and everything the save left are gone.
    EXPECT_EQ(Names(mod_), (std::vector<std::string>{"w.dat", "w.ini"}));
    EXPECT_EQ(RecoverSaveJournal(Scope(mod_)), SAVE_RECOVERY_NONE);
  }
}

TEST_F(SaveJournalTest, ACopiedOrMovedFolderRecoversInPlaceAndNeverTheOriginal) {
  Interrupted(mod_, 1);
  const std::string copy = Path("copy"), moved = Path("moved");
  fs::copy(mod_, copy, fs::copy_options::recursive);  // hard links become separate files
  const auto before = Snapshot();
  EXPECT_EQ(RecoverSaveJournal(Scope(copy)), SAVE_RECOVERY_COMPLETE);
  EXPECT_EQ(ReadBytes(copy + "/w.ini"), kNewText);
  EXPECT_EQ(ReadBytes(copy + "/w.dat"), kNewBinary);
  EXPECT_EQ(Names(copy), (std::vector<std::string>{"w.dat", "w.ini"}));
  for (const auto& [name, bytes] : before) {
    if (name.rfind("/copy", 0) == 0) continue;
    EXPECT_EQ(Snapshot()[name], bytes) << name << " outside the copy changed";
  }
  // The copy was taken with the new text file gone: it is undone from its
  // own backups, which are copies now, not links.
  fs::remove_all(copy);
  fs::copy(mod_, copy, fs::copy_options::recursive);
  fs::remove(copy + "/.w.ini.7.3.tmp");
  EXPECT_EQ(RecoverSaveJournal(Scope(copy)), SAVE_RECOVERY_UNDO);
  EXPECT_EQ(ReadBytes(copy + "/w.ini"), kOldText);
  EXPECT_EQ(ReadBytes(copy + "/w.dat"), kOldBinary);

  fs::rename(mod_, moved);
  EXPECT_EQ(RecoverSaveJournal(Scope(moved)), SAVE_RECOVERY_COMPLETE);
  EXPECT_EQ(ReadBytes(moved + "/w.ini"), kNewText);
  EXPECT_EQ(ReadBytes(moved + "/w.dat"), kNewBinary);
}

}  // namespace
