// A save that fails (each step of each file, a full disk, a directory where a
// file must go) changes neither file and names the one that failed. A save
// of both files survives being cut short at any step: the next open
// or save finds the pair wholly old or wholly new and clears what was left
// beside it. Two saves of one document never interleave, and symbolic links
// never make the two files one or either of them a conversion's input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/document_save.h"
#include "engine/files/save_journal.h"
#include "engine/files/save_lock.h"
#include "platform/testing/plat_faults.h"
#include "tests/weapon_editor/data_support.h"
#include "weapon_editor/data/weapon_kind.h"

namespace {

using namespace datatest;
using Messages = CapturedMessages<DocumentFileMessages>;

// A document of `count` bombs named after `tag`.
void Fill(WeaponList& list, const std::string& tag, int count) {
  for (int i = 0; i < count; ++i) {
    WeaponData* r = CreateWeaponData(WDT_BOMB);
    std::snprintf(r->TypeName, sizeof r->TypeName, "%s %d", tag.c_str(), i);
    r->Mass = static_cast<float>(i);
    FinishWeaponData(r);
    list.Append(r);
  }
}

// The save lock at `path`, held by a thread of its own until released.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(const std::string& path) : thread_([this, path] {
      SaveLock lock;
      held_ = lock.Acquire(path, 0) == SaveLock::kLocked;
      taken_ = true;
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }) {
    while (!taken_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(held_);
  }
  ~HeldElsewhere() { Release(); }
  void Release() {
    release_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> taken_{false}, held_{false}, release_{false};
  std::thread thread_;
};

class SaveSafetyTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetSaveLockWaitMs(kSaveLockWaitMs);
  }
  void TearDown() override {
    SetSaveLockWaitMs(kSaveLockWaitMs);
    EngineTest::TearDown();
  }
  std::string text() const { return dir_ / "w.ini"; }
  std::string binary() const { return dir_ / "w.dat"; }
  // Saves `tag` (in a child process cut short at the n-th crash point when
  // n > 0); true when the save ran to its end.
  bool SaveIn(const std::string& tag, int n) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (n > 0) platFaultCrashAt(n);
      WeaponList list;
      Fill(list, tag, 200);
      _exit(WriteRecordFile(list, text().c_str(), nullptr) == 1 ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == PLAT_CRASH_STATUS) return false;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return true;
  }
  struct Pair {
    std::string ini, dat;
    bool operator==(const Pair&) const = default;
  };
  Pair Now() const { return Pair{ReadBytes(text()), ReadBytes(binary())}; }
  // A save of "new" over "old" cut short between its renames: the new binary
  // file beside the old text file, with the journal. The old pair.
  Pair CutShortBetweenTheRenames() {
    EXPECT_TRUE(SaveIn("old", 0));
    const Pair oldPair = Now();
    for (int n = 1; n < 40; ++n) {
      EXPECT_TRUE(SaveIn("old", 0));
      if (SaveIn("new", n)) break;  // no step left between the renames
      if (Now().dat != oldPair.dat && Now().ini == oldPair.ini) return oldPair;
    }
    ADD_FAILURE() << "no step between the renames";
    return oldPair;
  }
};

TEST_F(SaveSafetyTest, ASaveCutShortAtAnyStepIsCompletedOrUndoneByTheNextOpenOrSave) {
  ASSERT_TRUE(SaveIn("old", 0));
  const Pair oldPair = Now();
  ASSERT_TRUE(SaveIn("new", 0));
  const Pair newPair = Now();
  ASSERT_TRUE(SaveIn("old", 0));
  ASSERT_NE(oldPair.ini, newPair.ini);
  ASSERT_NE(oldPair.dat, newPair.dat);

  int mixed = 0, steps = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 40) << "the save never ran to its end";
    if (SaveIn("new", n)) break;
    ++steps;
    // Cut short between the renames the pair is mixed, with its journal beside it.
    const Pair cut = Now();
    if (cut != oldPair && cut != newPair) {
      ++mixed;
      EXPECT_TRUE(Exists(SaveJournalPath(text()))) << "a mixed pair without a journal";
    }
    // Opening the document completes or undoes the save.
    WeaponListOwner opened;
    ASSERT_EQ(ReadRecordFile(opened, text().c_str()), 1);
    const Pair after = Now();
    EXPECT_TRUE(after == oldPair || after == newPair);
    EXPECT_EQ(opened.list.Count(), 200);
    EXPECT_FALSE(Exists(SaveJournalPath(text())));
    // The next save clears what the cut-short save left beside the files.
    WeaponList again;
    Fill(again, after == oldPair ? "old" : "new", 200);
    ASSERT_EQ(WriteRecordFile(again, text().c_str(), nullptr), 1);
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"w.dat", "w.ini"}));
    ASSERT_TRUE(SaveIn("old", 0));
  }
  EXPECT_GE(steps, 6);
  EXPECT_GE(mixed, 1);  // the crash between the two renames was among them
}

TEST_F(SaveSafetyTest, ASaveIsUndoneWhenOneOfItsNewFilesIsGoneAndAJournalCutShortIsLeftAlone) {
  // Cut short after the binary file was replaced; then the new text file is lost.
  const Pair oldPair = CutShortBetweenTheRenames();
  for (const std::string& name : dir_.Names()) {
    if (name.find(".w.ini.") == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
      std::remove((dir_ / name).c_str());
    }
  }
  RecoverInterruptedSave(text().c_str());
  EXPECT_TRUE(Now() == oldPair);

  // A journal written only in part cannot be trusted: Open reads the files as
  // they are and says so; the next save replaces the journal.
  WriteBytes(SaveJournalPath(text()), "SAVE-JOURNAL 2\n2 ");
  WeaponListOwner opened;
  RecordReadReport report;
  ASSERT_EQ(ReadRecordFile(opened, text().c_str(), &report), 1);
  EXPECT_EQ(report.interruptedSaveText,
            "An interrupted save of w.ini could not be checked; the files were left as they are.");
  EXPECT_TRUE(Exists(SaveJournalPath(text())));
  EXPECT_TRUE(Now() == oldPair);
  ASSERT_TRUE(SaveIn("new", 0));
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"w.dat", "w.ini"}));
}

// A text file edited by hand after a save of it was cut short is kept, with
// a warning; the binary file follows it at the next save.
TEST_F(SaveSafetyTest, AHandEditWinsOverAStaleJournal) {
  // Cut short between the renames: the new binary file beside the old text.
  CutShortBetweenTheRenames();
  const std::string hand = "[WeaponData001]\r\nTypeName=Typed by hand\r\nWeaponDataType=0\r\n";
  WriteBytes(text(), hand);
  WeaponListOwner opened;
  RecordReadReport report;
  ASSERT_EQ(ReadRecordFile(opened, text().c_str(), &report), 1);
  EXPECT_EQ(ReadBytes(text()), hand);
  ASSERT_EQ(opened.list.Count(), 1);
  EXPECT_STREQ(opened.list.First()->TypeName, "Typed by hand");
  EXPECT_EQ(report.interruptedSaveText,
            "w.ini was changed after a save of it was cut short: it is kept as it is, and w.dat is written from it "
            "at the next save.");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"w.dat", "w.ini"}));
  ASSERT_EQ(WriteRecordFile(opened.list, text().c_str(), nullptr), 1);
  // The binary file says what the text says: what a conversion of it gives.
  WeaponListOwner again;
  ASSERT_EQ(ReadRecordFile(again, text().c_str()), 1);
  ASSERT_EQ(WriteRecordBinaryFile(again.list, (dir_ / "expected.dat").c_str(), nullptr), 1);
  EXPECT_EQ(ReadBytes(binary()), ReadBytes(dir_ / "expected.dat"));
}

// The journal names the files as the save resolved them, bare and in their
// letter case: a save of s.ini that replaces S.DAT records S.DAT.
TEST_F(SaveSafetyTest, TheJournalNamesTheFilesTheSaveResolved) {
  WriteBytes(dir_ / "S.DAT", "old binary");
  const pid_t pid = fork();
  if (pid == 0) {
    platFaultCrashAt(4);  // after the journal is written, before the first rename
    WeaponList list;
    Fill(list, "new", 2);
    _exit(WriteRecordFile(list, (dir_ / "s.ini").c_str(), nullptr) == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_EQ(WEXITSTATUS(status), PLAT_CRASH_STATUS);
  const std::string journal = ReadBytes(dir_ / ".s.ini.journal");
  EXPECT_NE(journal.find("\n5 S.DAT\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n5 s.ini\n"), std::string::npos) << journal;
  EXPECT_EQ(journal.find(dir_.path()), std::string::npos) << "a whole path: " << journal;
  EXPECT_EQ(RecoverInterruptedSave((dir_ / "s.ini").c_str()), SAVE_RECOVERY_COMPLETE);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"S.DAT", "s.ini"}));
}

TEST_F(SaveSafetyTest, ASecondSaveWaitsForTheFirstThenFailsAndSaysSo) {
  ASSERT_TRUE(SaveIn("old", 0));
  const Pair oldPair = Now();
  SetSaveLockWaitMs(300);
  // Another save of the same document, in progress on another thread (a
  // save of this thread would share the lock its caller holds).
  HeldElsewhere other(SaveLockPath(binary()));
  WeaponList list;
  Fill(list, "new", 3);
  CapturedMessages<DocumentFileMessages> messages;
  EXPECT_EQ(WriteRecordFile(list, text().c_str(), &messages), 0);
  EXPECT_EQ(WriteRecordBinaryFile(list, binary().c_str(), &messages), 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].second, "Unable to save " + text() + ": another save of it is still in progress!");
  EXPECT_EQ(messages.shown[1].second, "Unable to save " + binary() + ": another save of it is still in progress!");
  EXPECT_TRUE(Now() == oldPair);
  other.Release();
  EXPECT_EQ(WriteRecordFile(list, text().c_str(), &messages), 1);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"w.dat", "w.ini"}));
}

TEST_F(SaveSafetyTest, SymbolicLinksNeverMakeTheTwoFilesOneNorOverwriteTheInput) {
  WeaponList list;
  Fill(list, "x", 2);
  CapturedMessages<DocumentFileMessages> messages;
  // The text file is a link to its own binary file.
  WriteBytes(dir_ / "x.dat", "binary");
  ASSERT_EQ(::symlink("x.dat", (dir_ / "x.ini").c_str()), 0);
  EXPECT_EQ(WriteRecordFile(list, (dir_ / "x.ini").c_str(), &messages), 0);
  EXPECT_EQ(ReadBytes(dir_ / "x.dat"), "binary");
  // The binary file is a link to the text file, also to one not there yet.
  WriteBytes(dir_ / "y.ini", "hand-written");
  ASSERT_EQ(::symlink("y.ini", (dir_ / "y.dat").c_str()), 0);
  ASSERT_EQ(::symlink("z.ini", (dir_ / "z.dat").c_str()), 0);
  EXPECT_EQ(WriteRecordFile(list, (dir_ / "y.ini").c_str(), &messages), 0);
  EXPECT_EQ(WriteRecordFile(list, (dir_ / "z.ini").c_str(), &messages), 0);
  EXPECT_EQ(ReadBytes(dir_ / "y.ini"), "hand-written");
  EXPECT_FALSE(Exists(dir_ / "z.ini"));
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[1].second,
            "Unable to save " + (dir_ / "y.ini") + ": it and its binary data file " + (dir_ / "y.dat") +
                " are one file!");
  // A conversion's input is never written: neither as the binary file nor
  // as the output text file, whatever name reaches it.
  const std::string input = dir_ / "y.ini";
  EXPECT_EQ(WriteRecordBinaryFile(list, (dir_ / "y.dat").c_str(), &messages, input.c_str()), 0);
  EXPECT_EQ(messages.shown.back().second,
            "Unable to save " + (dir_ / "y.dat") + ": it would overwrite the input file " + input + "!");
  const std::string source = dir_ / "in.ini";
  WriteBytes(source, "hand-written");
  ASSERT_EQ(::symlink("in.ini", (dir_ / "alias.ini").c_str()), 0);
  ASSERT_EQ(::symlink("in.ini", (dir_ / "other.dat").c_str()), 0);
  for (const char* output : {"alias.ini", "in.ini", "other.ini"}) {
    SCOPED_TRACE(output);
    EXPECT_EQ(WriteRecordFile(list, (dir_ / output).c_str(), &messages, source.c_str()), 0);
    EXPECT_NE(messages.shown.back().second.find(": it would overwrite the input file " + source + "!"),
              std::string::npos);
  }
  EXPECT_EQ(ReadBytes(source), "hand-written");
  EXPECT_EQ(ReadBytes(dir_ / "y.ini"), "hand-written");
  EXPECT_EQ(WriteRecordFile(list, (dir_ / "fresh.ini").c_str(), &messages, source.c_str()), 1);
}

// Open reads under the document's save lock: never in the middle of another
// save (it waits for it, then says so), and without the lock where no lock
// file can be made.
TEST_F(SaveSafetyTest, OpenReadsUnderTheSaveLock) {
  ASSERT_TRUE(SaveIn("old", 0));
  SetSaveLockWaitMs(200);
  WeaponListOwner opened;
  RecordReadReport report;
  {
    HeldElsewhere other(SaveLockPath(binary()));
    EXPECT_EQ(ReadRecordFile(opened, text().c_str(), &report), 0);
    EXPECT_EQ(report.refusal, "w.ini cannot be read now: another save of it is still in progress.");
  }
  EXPECT_EQ(ReadRecordFile(opened, text().c_str()), 1);
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"w.dat", "w.ini"}));
  // The second open of the read is the lock file's: a folder that takes no new file.
  platFaultFailNth(PLAT_FAULT_OPEN, 2, EROFS);
  EXPECT_EQ(ReadRecordFile(opened, text().c_str()), 1);
  EXPECT_EQ(opened.list.Count(), 200);
}

// A file a save would write that is a symbolic link out of the document's
// folder is refused, naming the link and its target: nothing is written, in
// the folder or out of it. A link that stays in the folder is followed.
TEST_F(SaveSafetyTest, NoLinkLeadsASaveOutOfTheFolder) {
  const std::string outside = dir_ / "home", mod = dir_ / "mod";
  std::filesystem::create_directories(outside);
  std::filesystem::create_directories(mod + "/sub");
  WeaponList list;
  Fill(list, "x", 2);
  struct Case {
    const char* what;
    const char* link;    // in mod/
    std::string target;  // where it leads
    bool binaryOnly;     // written by the binary-only save (a conversion in place)
  };
  const Case cases[] = {
      {"the binary file, to a file outside", "w.dat", outside + "/thesis.odt", false},
      {"the binary file, to a file outside, by a conversion", "w.dat", outside + "/thesis.odt", true},
      {"the binary file, to a file outside not there yet", "w.dat", outside + "/new.odt", false},
      {"the text file, up the tree", "w.ini", "../home/thesis.odt", false},
      {"the binary file, into a subfolder", "w.dat", "sub/w.dat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : std::filesystem::directory_iterator(mod)) std::filesystem::remove_all(e.path());
    WriteBytes(outside + "/thesis.odt", "the user's thesis");
    WriteBytes(mod + "/sub/w.dat", "in the subfolder");
    if (std::string(c.link) != "w.ini") WriteBytes(mod + "/w.ini", "old text");
    ASSERT_EQ(::symlink(c.target.c_str(), (mod + "/" + c.link).c_str()), 0);
    Messages messages;
    const int saved = c.binaryOnly ? WriteRecordBinaryFile(list, (mod + "/w.dat").c_str(), &messages)
                                   : WriteRecordFile(list, (mod + "/w.ini").c_str(), &messages);
    EXPECT_EQ(saved, 0);
    const std::string resolved = c.target[0] == '/' ? c.target : mod + "/" + c.target;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, "Unable to save " + mod + "/" + c.link + ": it is a symbolic link to " +
                                            resolved + ", outside the document's folder!");
    EXPECT_EQ(ReadBytes(outside + "/thesis.odt"), "the user's thesis");
    EXPECT_FALSE(Exists(outside + "/new.odt"));
    EXPECT_EQ(ReadBytes(mod + "/sub/w.dat"), "in the subfolder");
    if (std::string(c.link) != "w.ini") {
      EXPECT_EQ(ReadBytes(mod + "/w.ini"), "old text");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 1);
  }
  // A link whose target stays in the folder is followed.
  for (const auto& e : std::filesystem::directory_iterator(mod)) std::filesystem::remove_all(e.path());
  WriteBytes(mod + "/real.dat", "old");
  ASSERT_EQ(::symlink("real.dat", (mod + "/w.dat").c_str()), 0);
  EXPECT_EQ(WriteRecordFile(list, (mod + "/w.ini").c_str(), nullptr), 1);
  EXPECT_GT(ReadBytes(mod + "/real.dat").size(), 4u);
  EXPECT_TRUE(std::filesystem::is_symlink(mod + "/w.dat"));
}

// Whatever stands at the lock file's name is a stranger's: a link is never
// followed (a file it leads to is neither emptied nor made), a FIFO never
// waited on, a folder never taken; the save fails and says why, nothing
// written. A lock file left by another user, which this one may only read,
// still locks.
TEST_F(SaveSafetyTest, TheLockFileIsNeverALinkAFifoOrAFolder) {
  ASSERT_TRUE(SaveIn("old", 0));
  const Pair oldPair = Now();
  const std::string lock = dir_ / ".w.dat.lock", outside = dir_ / "home";
  std::filesystem::create_directories(outside);
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"a link to a file outside", [&] { ::symlink((outside + "/precious").c_str(), lock.c_str()); }, "a symbolic link"},
      {"a link to a file not there yet", [&] { ::symlink((outside + "/made").c_str(), lock.c_str()); },
       "a symbolic link"},
      {"a FIFO", [&] { ::mkfifo(lock.c_str(), 0600); }, "not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(lock); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(outside + "/precious", "precious");
    c.plant();
    WeaponList list;
    Fill(list, "new", 3);
    Messages messages;
    EXPECT_EQ(WriteRecordFile(list, text().c_str(), &messages), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second,
              "Unable to save " + text() + ": its lock file .w.dat.lock is " + c.refusal + "; nothing was written!");
    EXPECT_TRUE(Now() == oldPair);
    EXPECT_EQ(ReadBytes(outside + "/precious"), "precious");
    EXPECT_FALSE(Exists(outside + "/made"));
    std::filesystem::remove_all(lock);
  }
  // Another user's lock file, left behind: opening it to write is refused,
  // to read it is not.
  WriteBytes(lock, "");
  platFaultFailNth(PLAT_FAULT_OPEN, 1, EACCES);
  WeaponList list;
  Fill(list, "new", 3);
  EXPECT_EQ(WriteRecordFile(list, text().c_str(), nullptr), 1);
  EXPECT_FALSE(Now() == oldPair);
}

// ---- saves that fail ----------------------------------------------------------------

class WeaponSaveFailureTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteBytes(text(), "old text");
    WriteBytes(binary(), "old binary");
  }
  std::string text() { return dir_ / "weapons.ini"; }
  std::string binary() { return dir_ / "weapons.dat"; }
  // Saves two records under the fault; checks the outcome: nothing changed
  // and a message naming the file (`named`, or either) with the system's
  // `reason` on its second line. Returns the result.
  int SaveExpectingNothingChanged(const std::string& named, const std::string& reason = "Input/output error") {
    WeaponList list;
    list.Append(Make(WDT_BOMB, "one"));
    list.Append(Make(WDT_MISSILE, "two"));
    Messages messages;
    const int result = WriteRecordFile(list, text().c_str(), &messages);
    platFaultClear();
    if (result == 1) {
      EXPECT_TRUE(messages.shown.empty());
      return 1;
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(ReadBytes(text()), "old text");
    EXPECT_EQ(ReadBytes(binary()), "old binary");
    EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"weapons.dat", "weapons.ini"}));
    EXPECT_EQ(messages.shown.size(), 1u);
    if (!messages.shown.empty()) {
      EXPECT_EQ(messages.shown[0].first, "ERROR!");
      const std::string& said = messages.shown[0].second;
      const std::string firstLine = said.substr(0, said.find('\n'));
      if (named.empty()) {
        EXPECT_TRUE(firstLine == DocumentWriteErrorText(text().c_str()) ||
                    firstLine == DocumentWriteErrorText(binary().c_str()))
            << said;
      } else {
        EXPECT_EQ(firstLine, DocumentWriteErrorText(named.c_str()));
      }
      EXPECT_EQ(said, firstLine + "\n" + reason);
    }
    return 0;
  }
};

TEST_F(WeaponSaveFailureTest, EachFileThatFailsIsNamed) {
  const struct {
    PlatFaultKind kind;
    int n;
    bool binaryFails;
  } cases[] = {
      {PLAT_FAULT_OPEN, 1, true},   // the save's lock, beside the binary file
      {PLAT_FAULT_OPEN, 2, true},   // the binary file is begun first
      {PLAT_FAULT_OPEN, 3, false},
      {PLAT_FAULT_WRITE, 1, true},
      {PLAT_FAULT_CLOSE, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fault " << c.kind << " #" << c.n);
    platFaultFailNth(c.kind, c.n);
    EXPECT_EQ(SaveExpectingNothingChanged(c.binaryFails ? binary() : text()), 0);
  }
}

TEST_F(WeaponSaveFailureTest, EveryFailingStepLeavesBothOldFiles) {
  for (PlatFaultKind kind : {PLAT_FAULT_OPEN, PLAT_FAULT_WRITE, PLAT_FAULT_CLOSE, PLAT_FAULT_RENAME}) {
    int failures = 0;
    for (int n = 1; n <= 20; ++n) {
      SCOPED_TRACE(::testing::Message() << "fault " << kind << " #" << n);
      platFaultFailNth(kind, n);
      if (SaveExpectingNothingChanged("") == 1) break;
      ++failures;
      ASSERT_LT(n, 20) << "the save never got past the fault";
    }
    EXPECT_GE(failures, 2);  // at least one step of each file fails
    WriteBytes(text(), "old text");
    WriteBytes(binary(), "old binary");
  }
}

TEST_F(WeaponSaveFailureTest, FullDisk) {
  for (long long bytes : {0LL, 100LL, 1000LL, 1600LL}) {
    SCOPED_TRACE(bytes);
    platFaultDiskFullAfter(bytes);
    SaveExpectingNothingChanged("", "No space left on device");
  }
}

class SaveBlockedTest : public EngineTest {};

TEST_F(SaveBlockedTest, DirectoryWhereAFileMustGo) {
  for (const char* blocked : {"w.dat", "w.ini"}) {
    SCOPED_TRACE(blocked);
    const std::string other = std::string(blocked) == "w.dat" ? "w.ini" : "w.dat";
    std::filesystem::create_directory(dir_ / blocked);
    WriteBytes(dir_ / other, "old");
    WeaponList list;
    list.Append(Make(WDT_BOMB, "b"));
    Messages messages;
    EXPECT_EQ(WriteRecordFile(list, (dir_ / "w.ini").c_str(), &messages), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, DocumentWriteErrorText((dir_ / blocked).c_str()) + "\nIs a directory");
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / blocked));
    EXPECT_EQ(ReadBytes(dir_ / other), "old");
    EXPECT_EQ(dir_.Names().size(), 2u);
    std::filesystem::remove_all(dir_ / blocked);
    std::filesystem::remove(dir_ / other);
  }
}

}  // namespace
