// Includes that cannot harm a read: only regular files are read, each file
// once, one read of a document keeps to its budget (directives, text) and
// needs no deep stack, what is not read is reported, and the top file's
// bytes are checked for text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/files/option_ini_file.h"
#include "files_test_support.h"
#include "platform/plat_file.h"
#include "platform/plat_mbcs.h"

using namespace files_test;

namespace {

class IniIncludeSafetyTest : public FilesTest {
 public:
  int Read(const std::string& name) {
    // The fixture reads with iniReadFile on the name that iniOpen completed; for example, "main"
    // becomes ".\\main.INI". Its 1 or 0 result is what the tests check.
    ini_.iniOpen(name.c_str(), 0, 1);
    return ini_.iniReadFile(ini_.FileName());
  }
  const IniReadReport& Report() const { return ini_.ReadReport(); }
  OptionIniFile ini_;
};

TEST_F(IniIncludeSafetyTest, IncludesThatAreNotRegularFilesAreRefusedAndReported) {
  ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0);
  // A FIFO, a symlink to /dev/zero and /dev/zero itself would block or never end if read. The
  // five-second bound catches a hang, and b.ini, placed after them, must still be read.
  ASSERT_EQ(::symlink("/dev/zero", Path("zero.ini").c_str()), 0);
  WriteBytes(Path("b.ini"), "[B]\n");
  WriteBytes(Path("main.ini"), "[A]\n#include pipe.ini\n#include zero.ini\n#include /dev/zero\n#include b.ini\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Read("main"), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Only A and B are sections; each refused include leaves one note naming the completed top-file
  // name as its includer.
  EXPECT_EQ(ini_.SectionCount(), 2);
  EXPECT_STREQ(ini_.SectionName(1), "B");
  ASSERT_EQ(Report().includes.size(), 3u);
  for (const IniIncludeNote& note : Report().includes) {
    EXPECT_EQ(note.reason, IniIncludeNote::kNotRegular) << note.name;
    EXPECT_EQ(note.includer, ".\\main.INI");
  }
  EXPECT_EQ(Report().includes[0].name, "pipe.ini");
  EXPECT_EQ(Report().includes[2].name, "/dev/zero");
  EXPECT_TRUE(Traced("File pipe.ini is not a regular file!"));
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

TEST_F(IniIncludeSafetyTest, TheTopFileMayBeAPipe) {
  ASSERT_EQ(::mkfifo(Path("pipe.ini").c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
  // thread. Read starts the reader, and join waits for the write to finish.
  std::thread writer([&] {
    const int fd = ::open(Path("pipe.ini").c_str(), O_WRONLY);
    const std::string text = "[Piped]\nk=1\n";
    if (fd >= 0) {
      (void)!::write(fd, text.data(), text.size());
      ::close(fd);
    }
  });
  EXPECT_EQ(Read(Path("pipe.ini")), 1);
  writer.join();
  ASSERT_EQ(ini_.SectionCount(), 1);
  EXPECT_STREQ(ini_.SectionName(0), "Piped");
}

TEST_F(IniIncludeSafetyTest, MissingIncludesAreReportedWithTheirIncluder) {
  WriteBytes(Path("b.ini"), "[B]\n#include gone.ini\n");
  WriteBytes(Path("main.ini"), "[A]\n#include \"no such.ini\"\n#include b.ini\n");
  EXPECT_EQ(Read("main"), 1);
  // Notes keep the order in which the directives were met. A nested include is credited to its
  // includer as written ("b.ini"), the top file under its completed name, and missing files do not
  // stop the read.
  ASSERT_EQ(Report().includes.size(), 2u);
  EXPECT_EQ(Report().includes[0].name, "no such.ini");
  EXPECT_EQ(Report().includes[0].includer, ".\\main.INI");
  EXPECT_EQ(Report().includes[0].reason, IniIncludeNote::kNotFound);
  EXPECT_EQ(Report().includes[1].name, "gone.ini");
  EXPECT_EQ(Report().includes[1].includer, "b.ini");
  EXPECT_EQ(Report().stop, INI_READ_COMPLETE);
}

TEST_F(IniIncludeSafetyTest, BranchingIncludesReadEachFileOnce) {
  // Each file includes the next one twice: about 2^39 reads if every
  // include were read again, 41 files when each is read once.
  for (int i = 0; i < 40; ++i) {
    const std::string next = "f" + std::to_string(i + 1) + ".ini";
    WriteBytes(Path("f" + std::to_string(i) + ".ini"),
               "[F" + std::to_string(i) + "]\n#include " + next + "\n#include " + next + "\n");
  }
  std::string top = "[Top]\n";
  // The top file has 5000 directives and there are 80 more in the chain. The sections are Top plus
  // F0 to F39, 41 in all, and the 41 source files match them.
  for (int i = 0; i < 5000; ++i) top += "#include f0.ini\n";
  WriteBytes(Path("top.ini"), top);
  EXPECT_EQ(Read("top.ini"), 1);
  EXPECT_EQ(Report().stop, INI_READ_COMPLETE);
  EXPECT_EQ(ini_.SectionCount(), 41);
  EXPECT_EQ(ini_.SourceFileCount(), 41);
  // f40.ini does not exist: each of the two directives of f39.ini notes it.
  ASSERT_EQ(Report().includes.size(), 2u);
  EXPECT_EQ(Report().includes[1].name, "f40.ini");
  // Repeated includes are skipped rather than read again, so no section is seen twice and no
  // duplicate is noted.
  EXPECT_TRUE(Report().duplicates.empty());
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

// Every #include directive met counts, followed or not.
TEST_F(IniIncludeSafetyTest, DirectivesBeyondTheBudgetStopTheRead) {
  IniReadBudget budget;
  // four.ini has exactly four directives: b1 twice, b2 and a missing file. All four count and the
  // read succeeds with sections T, b1.ini and b2.ini. One more directive in five.ini makes the
  // read return 0.
  budget.directives = 4;
  ini_.SetReadBudget(budget);
  for (const char* b : {"b1.ini", "b2.ini", "b3.ini"}) WriteBytes(Path(b), "[" + std::string(b) + "]\n");
  const std::string four = "[T]\n#include b1.ini\n#include b2.ini\n#include b1.ini\n#include gone.ini\n";
  WriteBytes(Path("four.ini"), four);
  EXPECT_EQ(Read("four.ini"), 1);
  EXPECT_EQ(ini_.SectionCount(), 3);
  WriteBytes(Path("five.ini"), four + "#include b3.ini\n");
  EXPECT_EQ(Read("five.ini"), 0);
  EXPECT_EQ(Report().stop, INI_READ_TOO_MANY_INCLUDES);
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

// The includes are walked without recursion: a chain far longer than a
// small stack could hold nested reads of is read whole.
TEST_F(IniIncludeSafetyTest, AChainOfIncludesNeedsNoDeepStack) {
  constexpr int kFiles = 10000;
  for (int i = 0; i < kFiles; ++i) {
    WriteBytes(Path("c" + std::to_string(i) + ".ini"),
               "[C" + std::to_string(i) + "]\n#include c" + std::to_string(i + 1) + ".ini\n");
  }
  // The pthread entry takes a single void*, so the fixture and the result travel together in Run.
  // A captureless lambda converts to the function pointer it needs.
  struct Run {
    IniIncludeSafetyTest* test;
    int result = -1;
  } run{this};
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  // A 512 KiB stack is set through pthread attributes, since std::thread offers no way to choose
  // one. c10000.ini does not exist and ends the chain.
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 512 << 10), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* arg) -> void* {
                  auto* r = static_cast<Run*>(arg);
                  r->result = r->test->Read("c0.ini");
                  return nullptr;
                },
                &run),
            0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(ini_.SectionCount(), kFiles);
  EXPECT_STREQ(ini_.SectionName(kFiles - 1), ("C" + std::to_string(kFiles - 1)).c_str());
}

TEST_F(IniIncludeSafetyTest, TextBeyondTheBudgetStopsTheRead) {
  IniReadBudget budget;
  budget.textBytes = 100;
  ini_.SetReadBudget(budget);
  WriteBytes(Path("small.ini"), "[A]\n#include part.ini\n");
  WriteBytes(Path("part.ini"), "[B]\n" + std::string(70, ';') + "\n");
  EXPECT_EQ(Read("small.ini"), 1);  // 20 + 75 bytes
  // With 80 semicolons part.ini grows from 75 to 85 bytes, which takes the two files over the
  // 100-byte budget.
  WriteBytes(Path("part.ini"), "[B]\n" + std::string(80, ';') + "\n");
  EXPECT_EQ(Read("small.ini"), 0);
  EXPECT_EQ(Report().stop, INI_READ_TOO_MUCH_TEXT);

  // A file without a size is read no further than the budget.
  budget.textBytes = 1 << 20;
  ini_.SetReadBudget(budget);
  // The top file may be a non-regular file, so /dev/zero is opened and read; the read stops when
  // the 1 MiB budget is used up and returns 0.
  ASSERT_EQ(::symlink("/dev/zero", Path("zero.ini").c_str()), 0);
  EXPECT_EQ(Read("zero.ini"), 0);
  EXPECT_EQ(Report().stop, INI_READ_TOO_MUCH_TEXT);
  EXPECT_EQ(fm_->OpenFileCount(), 0);
}

TEST_F(IniIncludeSafetyTest, TheTopFileIsCheckedForText) {
  struct Case {
    const char* what;
    std::string bytes;
    TextCheckKind kind;
    size_t offset;
  } cases[] = {
      {"plain text", "[A]\r\nk=v\tw\f\r\n", TEXT_OK, 0},
      {"UTF-8 with its mark", "\xEF\xBB\xBF[\xC3\xA9]\n\xE2\x82\xAC=1\n", TEXT_OK, 0},
      {"a zero byte", std::string("[A]\nk=1\0\n", 9), TEXT_BINARY, 7},
      {"control codes and Latin-1 are bytes like any other", "[A]\n\x01\x1B=M\xFCller\n", TEXT_OK, 0},
      {"UTF-16 with a mark", std::string("\xFF\xFE[\0A\0]\0", 8), TEXT_UTF16, 0},
      {"UTF-16 without a mark", std::string("[\0A\0]\0", 6), TEXT_UTF16, 0},
  };
  for (const Case& c : cases) {
    WriteBytes(Path("t.ini"), c.bytes);
    Read("t.ini");
    EXPECT_EQ(Report().topFile.kind, c.kind) << c.what;
    EXPECT_EQ(Report().topFile.offset, c.offset) << c.what;
  }
  // Only the top file: an include is read as it is.
  WriteBytes(Path("bin.ini"), std::string("[Bin]\n\0\0", 8));
  // bin.ini carries zero bytes but is only included, so the check of the top file still finds
  // plain text.
  WriteBytes(Path("t.ini"), "[A]\n#include bin.ini\n");
  Read("t.ini");
  EXPECT_EQ(Report().topFile.kind, TEXT_OK);
}

TEST_F(IniIncludeSafetyTest, EachMissingIncludeIsOneLookupNotAFolderScan) {
  std::string main = "[A]\n";
  for (int i = 0; i < 2000; ++i) {
    WriteBytes(Path("present" + std::to_string(i) + ".ini"), "");
    // Each missing name differs in case from the files present. PRESENT7.INI is found, which is
    // why 2000 notes are left rather than 2001.
    main += "#include Missing" + std::to_string(i) + ".ini\n";
  }
  WriteBytes(Path("main.ini"), main + "#include PRESENT7.INI\n");
  const long before = platNameCacheScans();
  EXPECT_EQ(Read("main.ini"), 1);
  EXPECT_EQ(Report().includes.size(), 2000u);
  // The scan counter may grow by at most two however many names miss, so a miss does not rescan
  // the folder.
  EXPECT_LE(platNameCacheScans() - before, 2);  // the folder, and at most the one above it
}

}  // namespace
