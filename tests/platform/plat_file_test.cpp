/*
 * Exercises the platform file layer against real files in a temporary directory that each test
 * gets fresh. It covers translating backslashes to slashes, falling back to a case-insensitive
 * match for each path component when the exact name is missing, and letting a create or rename
 * target reuse an existing case-insensitive match. It also checks that directories and over-long
 * paths are refused, and how seek, read, write and stat behave. ReadAll and WriteFile go through
 * platOpen, platRead, platWrite and platClose, so they take the same name resolution being tested,
 * while TempDir::Read and TempDir::Write check the files independently. Fault hooks (fail the Nth
 * call of one kind, disk full after a byte count) are armed inside single tests and cleared in
 * TearDown.
 */
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class PlatFileTest : public ::testing::Test {
 protected:
  // TearDown runs even when an assertion ends a test early, so a fault that was armed but never
  // triggered cannot fire in a later test.
  void TearDown() override { platFaultClear(); }
  // Returns a marker string instead of failing, so a failed open shows up in the EXPECT_EQ
  // message. It reads 64-byte chunks until platRead returns 0 or a negative value, so a read error
  // yields a shortened string rather than an error.
  std::string ReadAll(const std::string& name) {
    int fd = platOpen(name.c_str(), PLAT_OPEN_READ);
    if (fd < 0) return "<open failed>";
    std::string out;
    char buf[64];
    long n;
    while ((n = platRead(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    platClose(fd);
    return out;
  }
  // Succeeds only when the whole text goes out in a single platWrite and the close also succeeds.
  // platClose runs even after a short write, so the descriptor is always closed.
  bool WriteFile(const std::string& name, const std::string& text) {
    int fd = platOpen(name.c_str(), PLAT_OPEN_CREATE_WRITE);
    if (fd < 0) return false;
    bool ok = platWrite(fd, text.data(), text.size()) == static_cast<long>(text.size());
    return platClose(fd) == 0 && ok;
  }
  TempDir dir_;
};

// Translation is purely textual: every backslash becomes a slash, a trailing one included, and the
// empty string stays empty.
TEST(PlatPathTest, BackslashesBecomeSlashes) {
  EXPECT_EQ(platTranslatePath(".\\Stowmaster.ini"), "./Stowmaster.ini");
  EXPECT_EQ(platTranslatePath("a\\b/c\\"), "a/b/c/");
  EXPECT_EQ(platTranslatePath(""), "");
}

// The file is created with slashes but opened through a backslash name, so the open must translate
// the name before resolving it.
TEST_F(PlatFileTest, BackslashNameOpensTheSlashFile) {
  TempDir::Write(dir_ / "sub/data.ini", "abc");
  std::string name = dir_.path() + "\\sub\\data.ini";
  EXPECT_EQ(ReadAll(name), "abc");
}

// Every component differs in case from the disk: mods resolves to Mods, WEAPONS to Weapons and
// data.INI to DATA.ini. platResolveExisting hands back the on-disk spelling, and platStat finds
// the 2-byte file through the same fallback.
TEST_F(PlatFileTest, ReadFallsBackToCaseInsensitiveComponents) {
  TempDir::Write(dir_ / "Mods/Weapons/DATA.ini", "x1");
  EXPECT_EQ(ReadAll(dir_ / "mods/WEAPONS/data.INI"), "x1");
  std::string resolved;
  ASSERT_TRUE(platResolveExisting((dir_.path() + "\\MODS\\weapons\\Data.Ini").c_str(), &resolved));
  EXPECT_EQ(resolved, dir_ / "Mods/Weapons/DATA.ini");
  PlatFileStatus st;
  ASSERT_EQ(platStat((dir_ / "mods/weapons/data.ini").c_str(), &st), 0);
  EXPECT_EQ(st.size, 2);
  EXPECT_FALSE(st.isDirectory);
  // No match at all: the call fails as the system says.
  EXPECT_EQ(platOpen((dir_ / "mods/none.ini").c_str(), PLAT_OPEN_READ), -1);
  // errno is the system's ENOENT, not some other code left over from the fallback search.
  EXPECT_EQ(errno, ENOENT);
}

// With both a.ini and A.ini present, each exact name opens its own file, so the case-insensitive
// fallback applies only when the exact name is missing.
TEST_F(PlatFileTest, ExactNameWinsOverCaseInsensitiveMatch) {
  TempDir::Write(dir_ / "a.ini", "lower");
  TempDir::Write(dir_ / "A.ini", "upper");
  EXPECT_EQ(ReadAll(dir_ / "A.ini"), "upper");
  EXPECT_EQ(ReadAll(dir_ / "a.ini"), "lower");
}

TEST_F(PlatFileTest, CreateReplacesOnlyCaseInsensitiveMatchElseUsesNameAsGiven) {
  TempDir::Write(dir_ / "Data/weapons.ini", "old");
  ASSERT_TRUE(WriteFile(dir_ / "DATA/Weapons.INI", "new"));
  EXPECT_EQ(TempDir::Read(dir_ / "Data/weapons.ini"), "new");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ / "Data")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"weapons.ini"});
  ASSERT_TRUE(WriteFile(dir_ / "data/Fresh.ini", "f"));
  EXPECT_EQ(TempDir::Read(dir_ / "Data/Fresh.ini"), "f");
}

// A directory whose name looks like a file name must fail with EISDIR in all three open modes.
// platStat, reached through the case-insensitive name DATA.INI, still succeeds and reports a
// directory.
TEST_F(PlatFileTest, ADirectoryIsNeverOpenedAsAFile) {
  fs::create_directories(dir_ / "data.ini");
  for (PlatOpenMode mode : {PLAT_OPEN_READ, PLAT_OPEN_CREATE_WRITE, PLAT_OPEN_READ_WRITE}) {
    // errno is reset on each pass so the EISDIR check proves this very call set it.
    errno = 0;
    EXPECT_EQ(platOpen((dir_ / "data.ini").c_str(), mode), -1) << mode;
    EXPECT_EQ(errno, EISDIR) << mode;
  }
  PlatFileStatus st;
  ASSERT_EQ(platStat((dir_ / "DATA.INI").c_str(), &st), 0);
  EXPECT_TRUE(st.isDirectory);
}

// Both names are given in the wrong case. The source resolves to tmp.new and the target to the
// existing guns.ini, which is replaced, so no separate GUNS.INI appears. platUnlink resolves
// Guns.ini the same way.
TEST_F(PlatFileTest, RenameTargetFollowsTheCreateRule) {
  TempDir::Write(dir_ / "guns.ini", "old");
  TempDir::Write(dir_ / "tmp.new", "new");
  ASSERT_EQ(platRename((dir_ / "TMP.NEW").c_str(), (dir_ / "GUNS.INI").c_str()), 0);
  EXPECT_EQ(TempDir::Read(dir_ / "guns.ini"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "tmp.new"));
  EXPECT_EQ(platUnlink((dir_ / "Guns.ini").c_str()), 0);
  EXPECT_FALSE(fs::exists(dir_ / "guns.ini"));
}

// Trace: the file holds 10 bytes. Whence 2 (from the end) gives 10 and whence 0 moves to 4.
// Writing ab overwrites bytes 4 and 5 and leaves the offset at 6, then whence 1 with -1 gives 5,
// which now holds b. The size stays 10 because the write overwrote rather than extended.
TEST_F(PlatFileTest, SeekReadWriteAndFstat) {
  ASSERT_TRUE(WriteFile(dir_ / "f.bin", "0123456789"));
  int fd = platOpen((dir_ / "f.bin").c_str(), PLAT_OPEN_READ_WRITE);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(platSeek(fd, 0, 2), 10);
  EXPECT_EQ(platSeek(fd, 4, 0), 4);
  EXPECT_EQ(platWrite(fd, "ab", 2), 2);
  EXPECT_EQ(platSeek(fd, -1, 1), 5);
  char c = 0;
  EXPECT_EQ(platRead(fd, &c, 1), 1);
  EXPECT_EQ(c, 'b');
  PlatFileStatus st;
  ASSERT_EQ(platFstat(fd, &st), 0);
  EXPECT_EQ(st.size, 10);
  EXPECT_EQ(platClose(fd), 0);
  EXPECT_EQ(TempDir::Read(dir_ / "f.bin"), "0123ab6789");
}

// Each platFaultFailNth counts only calls of its own kind from the moment it is armed, and the
// fault fires once. Armed for OPEN with 2, the first open works, the second fails and the third
// works again.
TEST_F(PlatFileTest, NthCallOfOneKindFailsOnce) {
  ASSERT_TRUE(WriteFile(dir_ / "f.txt", "hello"));
  // Open: the second open fails, the third works again.
  platFaultFailNth(PLAT_FAULT_OPEN, 2);
  int a = platOpen((dir_ / "f.txt").c_str(), PLAT_OPEN_READ);
  int b = platOpen((dir_ / "f.txt").c_str(), PLAT_OPEN_READ);
  int c = platOpen((dir_ / "f.txt").c_str(), PLAT_OPEN_READ);
  EXPECT_GE(a, 0);
  EXPECT_EQ(b, -1);
  EXPECT_GE(c, 0);
  // Read.
  char buf[8];
  platFaultFailNth(PLAT_FAULT_READ, 1);
  // Armed with 1, the very next read fails, and the following read on the same descriptor proceeds
  // normally.
  EXPECT_EQ(platRead(a, buf, 2), -1);
  EXPECT_EQ(platRead(a, buf, 2), 2);
  // Close: fails, but the descriptor is released.
  platFaultFailNth(PLAT_FAULT_CLOSE, 1);
  EXPECT_EQ(platClose(a), -1);
  EXPECT_EQ(platClose(c), 0);
  // Write.
  int w = platOpen((dir_ / "g.txt").c_str(), PLAT_OPEN_CREATE_WRITE);
  ASSERT_GE(w, 0);
  platFaultFailNth(PLAT_FAULT_WRITE, 2);
  EXPECT_EQ(platWrite(w, "ab", 2), 2);
  EXPECT_EQ(platWrite(w, "cd", 2), -1);
  EXPECT_EQ(platWrite(w, "ef", 2), 2);
  EXPECT_EQ(platClose(w), 0);
  // The result is abef: the failed write of cd added nothing, so ef follows ab directly.
  EXPECT_EQ(TempDir::Read(dir_ / "g.txt"), "abef");
  // Rename: fails without renaming.
  platFaultFailNth(PLAT_FAULT_RENAME, 1);
  EXPECT_EQ(platRename((dir_ / "g.txt").c_str(), (dir_ / "h.txt").c_str()), -1);
  EXPECT_TRUE(fs::exists(dir_ / "g.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "h.txt"));
}

// platFaultDiskFullAfter(5) allows five more bytes. abc uses 3, and defg has room for 2, so de
// reaches the file while the call returns -1 with ENOSPC. Further writes fail until
// platFaultClear, after which i lands behind de, giving abcdei.
TEST_F(PlatFileTest, DiskFullWritesWhatFitsThenFails) {
  int fd = platOpen((dir_ / "full.bin").c_str(), PLAT_OPEN_CREATE_WRITE);
  ASSERT_GE(fd, 0);
  platFaultDiskFullAfter(5);
  EXPECT_EQ(platWrite(fd, "abc", 3), 3);
  errno = 0;
  EXPECT_EQ(platWrite(fd, "defg", 4), -1);
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(platWrite(fd, "h", 1), -1);
  platFaultClear();
  EXPECT_EQ(platWrite(fd, "i", 1), 1);
  EXPECT_EQ(platClose(fd), 0);
  EXPECT_EQ(TempDir::Read(dir_ / "full.bin"), "abcdei");
}

TEST_F(PlatFileTest, PathLongerThanABufferIsRefusedNotCut) {
  // Real nested directories whose full path exceeds the path buffer.
  std::string deep = dir_.path();
  std::string component(200, 'd');
  // Directories with 200-character names are nested until the path is within 300 of PLAT_MAX_PATH.
  // A short file name still fits there, while a 400-character one pushes the whole path past the
  // limit.
  while (deep.size() < PLAT_MAX_PATH - 300) {
    deep += "/" + component;
    // create_directory returns false when the directory already exists, so exists() accepts that
    // case too.
    ASSERT_TRUE(fs::create_directory(deep) || fs::exists(deep));
  }
  ASSERT_TRUE(WriteFile(deep + "/ok.ini", "fits"));
  EXPECT_EQ(ReadAll(deep + "/ok.ini"), "fits");
  std::string tooLong = deep + "/" + std::string(400, 'x') + ".ini";
  errno = 0;
  EXPECT_EQ(platOpen(tooLong.c_str(), PLAT_OPEN_CREATE_WRITE), -1);
  // The over-long name must be refused with ENAMETOOLONG rather than cut down to a shorter path
  // that might name another file.
  EXPECT_EQ(errno, ENAMETOOLONG);
  std::string resolved;
  EXPECT_FALSE(platResolveExisting(tooLong.c_str(), &resolved));
}

TEST_F(PlatFileTest, WorkingDirectoryFollowsTranslation) {
  char saved[PLAT_MAX_PATH];
  ASSERT_EQ(platGetCwd(saved, sizeof saved), 0);
  fs::create_directories(dir_ / "Work/Sub");
  // Changes into Work/Sub through a backslash, lower-case name, so chdir passes through
  // translation and the case fallback. equivalent() then compares the real directory rather than
  // its spelling.
  ASSERT_EQ(platChdir((dir_.path() + "\\work\\sub").c_str()), 0);
  char now[PLAT_MAX_PATH];
  ASSERT_EQ(platGetCwd(now, sizeof now), 0);
  EXPECT_TRUE(fs::equivalent(now, dir_ / "Work/Sub"));
  char tiny[4];
  // A 4-byte buffer cannot hold the absolute path of the working directory, so platGetCwd must
  // report -1.
  EXPECT_EQ(platGetCwd(tiny, sizeof tiny), -1);
  ASSERT_EQ(platChdir(saved), 0);
}

}  // namespace
