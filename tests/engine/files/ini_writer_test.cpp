// The writer and PendingFile: exact layout, a write that fails at any step
// leaves the old file as it was, the file replaced is the one opening finds,
// permission bits are kept, links are followed, and files commit together.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "engine/files/option_ini_file.h"
#include "engine/files/pending_file.h"
#include "engine/files/section_stream.h"
#include "files_test_support.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"

using namespace files_test;

namespace {

class IniWriterTest : public FilesTest {
 protected:
  // Lists the test directory without "." and ".."; the tests use it to prove that no temporary
  // file is left behind.
  std::set<std::string> Listing() {
    std::set<std::string> names;
    DIR* d = ::opendir(dir_.c_str());
    while (struct dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.insert(n);
    }
    ::closedir(d);
    return names;
  }
};

// Expected writer output: CRLF lines, "key=value" with no spacing, and an empty line after each
// section, including the last.
const char kLayout[] = "[A]\r\nx=1\r\ny=hi\r\n\r\n[B]\r\n\r\n";

}  // namespace

TEST_F(IniWriterTest, WritesTheExactLayoutWithCrLf) {
  // Sections A (x = 1 as an integer, y = "hi") and B (no keys); comments,
  // directives and spacing of the file read are not kept.
  OptionIniFile plain;
  // The input uses bare LF, a comment, an include directive and padded "x = 1"; the integer read
  // of x makes it write as "x=1".
  WriteBytes(Path("in.ini"), "; comment\n#include none.ini\n[A]\n x = 1 \ny=hi\n[B]\n");
  plain.iniOpen("in", 0, 0);
  plain.iniGetInteger("A", "x", 0);
  ASSERT_EQ(plain.iniWriteFile("written"), 1);
  // The new name is stored with a ".\" prefix and an uppercase .INI extension, and that is the
  // name created on disk.
  EXPECT_STREQ(plain.FileName(), ".\\written.INI");
  EXPECT_EQ(ReadBytes(Path("written.INI")), kLayout);
  EXPECT_EQ(Listing(), (std::set<std::string>{"in.ini", "written.INI"})) << "no temporary file is left";
  EXPECT_EQ(plain.iniReload(), 1) << "a reload reads the new name";
}

// Each row injects one failure into the save: the call must return 0, doc.ini must keep its old
// bytes and no temporary file may remain. The 200000-byte value lets "disk full midway" fail after
// 10 bytes.
TEST_F(IniWriterTest, FailedWriteReturnsZeroAndLeavesTheOldFile) {
  const std::string old = "[Old]\r\nkeep=1\r\n\r\n";
  struct Case {
    const char* what;
    PlatFaultKind kind;
    int nth;
    long long diskFullAfter;  // -1: not used
  } cases[] = {
      {"create of the temporary file", PLAT_FAULT_OPEN, 1, -1},
      {"first write", PLAT_FAULT_WRITE, 1, -1},
      {"disk full at once", PLAT_FAULT_NONE, 0, 0},
      {"disk full midway", PLAT_FAULT_NONE, 0, 10},
      {"close", PLAT_FAULT_CLOSE, 1, -1},
      {"rename", PLAT_FAULT_RENAME, 1, -1},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("doc.ini"), old);
    OptionIniFile ini;
    ini.iniOpen("doc", 0, 1);
    ini.iniSetInteger("A", "x", 1);
    ini.iniSetString("A", "y", std::string(200000, 'y').c_str());
    if (c.kind != PLAT_FAULT_NONE) platFaultFailNth(c.kind, c.nth);
    if (c.diskFullAfter >= 0) platFaultDiskFullAfter(c.diskFullAfter);
    EXPECT_EQ(ini.iniWriteFile(nullptr), 0) << c.what;
    platFaultClear();
    EXPECT_EQ(ReadBytes(Path("doc.ini")), old) << c.what;
    EXPECT_EQ(Listing(), std::set<std::string>{"doc.ini"}) << c.what;
  }
  // The second write of a large model fails too.
  WriteBytes(Path("doc.ini"), old);
  OptionIniFile ini;
  ini.iniOpen("doc", 0, 1);
  // 20000 keys make enough output for the writer to reach a second write call, so failing write 2
  // hits the middle of the save.
  for (int i = 0; i < 20000; ++i) ini.iniSetInteger("S", ("k" + std::to_string(i)).c_str(), i);
  platFaultFailNth(PLAT_FAULT_WRITE, 2);
  EXPECT_EQ(ini.iniWriteFile(nullptr), 0);
  platFaultClear();
  EXPECT_EQ(ReadBytes(Path("doc.ini")), old);
  // After the failed save, the same model still saves, so a failure changes neither the model nor
  // later writes.
  EXPECT_EQ(ini.iniWriteFile(nullptr), 1);
  EXPECT_NE(ReadBytes(Path("doc.ini")), old);
}

TEST_F(IniWriterTest, DirectoryWhereTheFileMustGoFailsTheWrite) {
  ::mkdir(Path("doc.INI").c_str(), 0755);
  OptionIniFile ini;
  ini.iniOpen("doc", 0, 1);
  ini.iniSetInteger("A", "x", 1);
  EXPECT_EQ(ini.iniWriteFile(nullptr), 0);
  ::mkdir(Path("sub").c_str(), 0755);
  // A path through directories that do not exist fails instead of creating them.
  EXPECT_EQ(ini.iniWriteFile("missing\\dir\\file.ini"), 0);
}

TEST_F(IniWriterTest, ReplacesTheCaseInsensitiveMatchKeepsItsModeAndFollowsLinks) {
  WriteBytes(Path("Data.INI"), "old");
  ::chmod(Path("Data.INI").c_str(), 0640);
  OptionIniFile ini;
  // Opening "data.ini" finds Data.INI, and saving replaces that file under its existing name and
  // mode 0640 instead of adding a second file.
  ini.iniOpen("data.ini", 0, 1);
  ini.iniSetInteger("A", "x", 1);
  ASSERT_EQ(ini.iniWriteFile(nullptr), 1);
  EXPECT_EQ(Listing(), std::set<std::string>{"Data.INI"});
  EXPECT_EQ(ReadBytes(Path("Data.INI")), "[A]\r\nx=1\r\n\r\n");
  struct stat st;
  ASSERT_EQ(::stat(Path("Data.INI").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  ::mkdir(Path("real").c_str(), 0755);
  WriteBytes(Path("real/target.ini"), "old");
  ::symlink("real/target.ini", Path("link.ini").c_str());
  ASSERT_EQ(ini.iniWriteFile("link.ini"), 1);
  ASSERT_EQ(::lstat(Path("link.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
  EXPECT_EQ(ReadBytes(Path("real/target.ini")), "[A]\r\nx=1\r\n\r\n");

  ::mkdir(Path("Folder").c_str(), 0755);
  // Backslashes act as separators, and "folder" matches the existing "Folder" directory regardless
  // of case.
  ASSERT_EQ(ini.iniWriteFile("folder\\new.ini"), 1);
  EXPECT_EQ(ReadBytes(Path("Folder/new.ini")), "[A]\r\nx=1\r\n\r\n") << "a new file goes into the matching folder";
}

// A file written a section at a time holds exactly what one model of all the
// sections writes, every value form and setter rule included, also where the
// stream's own chunks end.
TEST_F(IniWriterTest, SectionStreamWritesWhatOneModelWrites) {
  // Uses every setter on one section; the final "text" differs only in case from "Text", so it
  // overwrites that key, and every third section gets an empty Text.
  auto setSection = [](OptionIniFile& ini, int n) {
    const std::string s = "Sec" + std::to_string(n);
    ini.iniSetString(s.c_str(), "Text", n % 3 ? "  padded text  " : "");
    ini.iniSetFloat(s.c_str(), "Real", static_cast<float>(n) / 7.0f);
    ini.iniSetInteger(s.c_str(), " Spaced ", -n);
    ini.iniSetBoolean(s.c_str(), "Flag", n % 2);
    // The unsigned product wraps modulo 2^32, which gives the hex values varied digits.
    ini.iniSetHex(s.c_str(), "Bits", static_cast<uint32_t>(n) * 2654435761u);
    ini.iniSetVector(s.c_str(), "Where", IniVector{1.5f, -static_cast<float>(n), 1e-7f});
    ini.iniSetAngles(s.c_str(), "Turn", IniVector{0.1f, 0.2f, static_cast<float>(n)});
    ini.iniSetString(s.c_str(), "text", "set twice: the later value, the first name");
  };
  OptionIniFile whole;
  // A null name gives a model with no file behind it, used only to produce the expected text.
  whole.iniOpen(nullptr, 0, 1);
  for (int n = 1; n <= 600; ++n) setSection(whole, n);
  std::string expected;
  whole.iniWriteToBuffer(&expected);
  ASSERT_GT(expected.size(), 65536u) << "more than one chunk of the stream";

  PendingFile out;
  ASSERT_EQ(out.Begin(Path("streamed.ini").c_str()), 1);
  // The stream writes each section through out as it ends; the model must be empty after each
  // EndSection. The order needed is stream.Finish, then out.Finish, then Commit.
  SectionStream stream(out);
  for (int n = 1; n <= 600; ++n) {
    setSection(stream.Model(), n);
    EXPECT_TRUE(stream.EndSection());
    EXPECT_EQ(stream.Model().SectionCount(), 0) << "one section at a time";
  }
  ASSERT_TRUE(stream.Finish());
  ASSERT_EQ(out.Finish(), 1);
  ASSERT_EQ(out.Commit(), 1);
  EXPECT_EQ(ReadBytes(Path("streamed.ini")), expected);
}

TEST_F(IniWriterTest, TwoFilesCommitTogetherOrNotAtAll) {
  WriteBytes(Path("a.ini"), "old a");
  struct Case {
    const char* what;
    PlatFaultKind kind;
    int nth;
    bool ok;
  } cases[] = {
      {"second rename fails", PLAT_FAULT_RENAME, 2, false},
      {"first rename fails", PLAT_FAULT_RENAME, 1, false},
      {"second close fails", PLAT_FAULT_CLOSE, 2, false},
      {"nothing fails", PLAT_FAULT_NONE, 0, true},
  };
  for (const Case& c : cases) {
    PendingFile a, b;
    ASSERT_EQ(a.Begin(Path("a.ini").c_str()), 1);
    ASSERT_EQ(b.Begin(Path("b.dat").c_str()), 1) << "b.dat does not exist yet";
    ASSERT_EQ(a.WriteText("new a"), 1);
    ASSERT_EQ(b.Write("new b", 5), 1);
    if (c.kind != PLAT_FAULT_NONE) platFaultFailNth(c.kind, c.nth);
    // A bitwise & instead of && makes b.Finish run even when a.Finish fails.
    int finished = a.Finish() & b.Finish();
    PendingFile* both[] = {&a, &b};
    int committed = finished ? PendingFile::CommitAll(both, 2) : 0;
    platFaultClear();
    EXPECT_EQ(committed, c.ok ? 1 : 0) << c.what;
    if (c.ok) {
      EXPECT_EQ(ReadBytes(Path("a.ini")), "new a");
      EXPECT_EQ(ReadBytes(Path("b.dat")), "new b");
    } else {
      EXPECT_EQ(ReadBytes(Path("a.ini")), "old a") << c.what;
      EXPECT_FALSE(Exists(Path("b.dat"))) << c.what;
      // After a failed commit, Discard removes both temporary files, as the listing then checks.
      a.Discard();
      b.Discard();
      EXPECT_EQ(Listing(), std::set<std::string>{"a.ini"}) << c.what;
    }
  }
}

TEST_F(IniWriterTest, UnfinishedOrFailedPendingFileIsNeverCommitted) {
  WriteBytes(Path("t.ini"), "old");
  {
    PendingFile f;
    ASSERT_EQ(f.Begin(Path("t.ini").c_str()), 1);
    f.WriteText("partial");
    // Commit refuses a file that was never finished.
    EXPECT_EQ(f.Commit(), 0) << "not finished";
  }
  {
    PendingFile f;
    ASSERT_EQ(f.Begin(Path("t.ini").c_str()), 1);
    platFaultFailNth(PLAT_FAULT_WRITE, 1);
    EXPECT_EQ(f.WriteText("x"), 0);
    platFaultClear();
    // Once a write has failed, later writes fail even with no fault set, and Finish and Commit
    // then fail too.
    EXPECT_EQ(f.WriteText("y"), 0) << "later writes fail too";
    EXPECT_EQ(f.Finish(), 0);
    EXPECT_EQ(f.Commit(), 0);
  }
  EXPECT_EQ(ReadBytes(Path("t.ini")), "old");
  // Both PendingFile objects left scope without a commit, and no temporary file remains.
  EXPECT_EQ(Listing(), std::set<std::string>{"t.ini"});
}
