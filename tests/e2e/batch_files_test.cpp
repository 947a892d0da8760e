// Which files the batch mode reads: files that are not this program's
// documents are refused without writing anything, an empty file is an empty
// document, sections and includes that are not read are warned about (long
// names cut), hostile includes neither hang nor exhaust the program, and a
// failed write to standard output fails the run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/batch_support.h"

namespace {

using namespace batchtest;
namespace fs = std::filesystem;

using BatchFilesTest = BatchTest;

// OtherSection gives the section name of the other kind, WeaponData for a GunData kind and GunData
// otherwise. Noun gives the word the messages use for this kind's records.
std::string OtherSection(const Kind& k) { return std::strcmp(k.section, "GunData") == 0 ? "WeaponData" : "GunData"; }
std::string Noun(const Kind& k) { return std::strcmp(k.section, "GunData") == 0 ? "gun" : "weapon"; }

// Sorted names, so that listings taken before and after a run compare equal exactly when no file
// was created or removed.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(BatchFilesTest, FilesThatAreNotThisProgramsDocumentsAreRefused) {
  const Kind& k = GetParam();
  // Fixed seed 11, so the random bytes are the same on every run.
  std::mt19937 rng(11);
  std::string random(1000, '\0');
  for (char& c : random) c = static_cast<char>(rng() & 0xFF);
  // Forces at least one zero byte. An earlier random byte may also be zero, so that case's
  // expected message stops before the offset.
  random[500] = '\0';
  // A UTF-16 little-endian text: the FF FE byte-order mark, then each character followed by a zero
  // byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : k.Record(1, "x")) utf16 += std::string(1, c) + '\0';
  // The binary data file of a document, under a text file's name.
  WriteBytes(dir_ + "/src.ini", k.Record(1, "x"));
  ASSERT_EQ(Convert({"src.ini"}).status, 0);
  const std::string dat = ReadBytes(dir_ + "/src.dat");
  fs::remove(dir_ + "/src.ini");
  fs::remove(dir_ + "/src.dat");
  // The length 26 is given explicitly because the literal holds zero bytes, and without it the
  // string would end at the first one.
  const std::string image = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06", 26);
  const struct {
    const char* file;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"other.ini", "[" + OtherSection(k) + "001]\nTypeName=x\n",
       "other.ini holds no " + Noun(k) + " records (its first section is [" + OtherSection(k) + "001])."},
      {"settings.ini", "[" + std::string(k.program) + "]\r\nTargetDirectory=/tmp\r\nPositionX=0\r\n",
       "settings.ini holds no " + Noun(k) + " records (its first section is [" + k.program + "])."},
      {"utf16.ini", utf16, "utf16.ini holds UTF-16 text, which is not read: save it as UTF-8."},
      {"random.ini", random, "random.ini holds binary data, not text (a zero byte at offset "},
      {"copy.ini", dat, "copy.ini holds binary data, not text (a zero byte at offset 1)."},
      {"image.ini", image, "image.ini holds binary data, not text (a zero byte at offset 8)."},
      {"binary.dat", std::string("\2\0\0\0", 4) + std::string(600, '\0'), "binary.dat has the extension \"dat\""},
      // Text without any section: a list, keys on their own.
      {"notes.txt", "milk\neggs\nbread\n", "notes.txt holds no " + Noun(k) + " records (it has no sections)."},
      {"keys.ini", "TypeName=x\nMass=5\n", "keys.ini holds no " + Noun(k) + " records (it has no sections)."},
  };
  // Each file is tried alone and with an output name. Both must fail with status 1 and the message
  // prefixed by the program's name, print nothing to standard output, create no file and leave the
  // input's bytes as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(dir_ + "/" + c.file, c.bytes);
    const std::vector<std::string> before = NamesIn(dir_);
    for (const std::vector<std::string>& args : {std::vector<std::string>{c.file}, {c.file, "out.ini"}}) {
      const ProcessResult run = Convert(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find(std::string(k.program) + ": " + c.message), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(NamesIn(dir_), before);  // nothing written
      EXPECT_EQ(ReadBytes(dir_ + "/" + c.file), c.bytes);
    }
  }
}

// The reader takes a zero byte as the end of a line: a file zero-filled at
// its tail (after a crash) still yields its records, converts with a
// warning, and is written clean.
TEST_P(BatchFilesTest, ZeroBytesAfterRecordsAreReadAsLineEndsWithAWarning) {
  const Kind& k = GetParam();
  const std::string text = k.Record(1, "a");
  // The record followed by 4096 zero bytes. The warning's offset is therefore text.size(), the
  // first zero.
  WriteBytes(dir_ + "/w.ini", text + std::string(4096, '\0'));
  WriteBytes(dir_ + "/clean.ini", text);
  // A conversion of the same record without zeros is the reference the outputs are compared with.
  ASSERT_EQ(Convert({"clean.ini", "clean-out.ini"}).status, 0);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"w.ini"}, {"w.ini", "out.ini"}}) {
    const ProcessResult run = Convert(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("read 1 record from w.ini"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(std::string(k.program) + ": warning: w.ini holds zero bytes, the first at offset " +
                           std::to_string(text.size()) + ": each was read as the end of a line"),
              std::string::npos)
        << run.err;
  }
  // The default output name w.dat and the named out.dat/out.ini must both equal the clean
  // conversion.
  EXPECT_EQ(ReadBytes(dir_ + "/w.dat"), ReadBytes(dir_ + "/clean-out.dat"));
  EXPECT_EQ(ReadBytes(dir_ + "/out.dat"), ReadBytes(dir_ + "/clean-out.dat"));
  EXPECT_EQ(ReadBytes(dir_ + "/out.ini"), ReadBytes(dir_ + "/clean-out.ini"));
  EXPECT_EQ(ReadBytes(dir_ + "/w.ini"), text + std::string(4096, '\0'));  // the input stays as it was
}

// A text record saved as src.dat is refused by its extension whatever output name is given,
// including src.ini, whose default data file would be src.dat itself.
TEST_P(BatchFilesTest, ATextSourceNamedDatIsNeverOverwritten) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/src.dat", k.Record(1, "x"));
  for (const std::vector<std::string>& args : {std::vector<std::string>{"src.dat", "out.ini"}, {"src.dat", "src.ini"}}) {
    const ProcessResult run = Convert(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("src.dat has the extension \"dat\" of a binary data file"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(dir_ + "/src.dat"), k.Record(1, "x"));
  // No other file may appear beside src.dat.
  EXPECT_EQ(NamesIn(dir_), std::vector<std::string>{"src.dat"});
}

TEST_P(BatchFilesTest, EmptyFilesAndFilesOfCommentsAreEmptyDocuments) {
  // Only a comment, a blank line and a # line, all with CRLF ends: zero records.
  WriteBytes(dir_ + "/blank.ini", "; only a comment\r\n\r\n#pragma nothing\r\n");
  const ProcessResult run = Convert({"blank.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("read 0 records from blank.ini"), std::string::npos);
  // Four zero bytes are the expected data file for an empty document.
  EXPECT_EQ(ReadBytes(dir_ + "/blank.dat"), std::string("\0\0\0\0", 4));
}

TEST_P(BatchFilesTest, ForeignSectionsBesideRecordsAreNamedAsNotKept) {
  const Kind& k = GetParam();
  // A foreign section ahead of the record and another kind's section after it. Both are named in
  // file order with their reason, and the one record is still read.
  WriteBytes(dir_ + "/mixed.ini", "[Header]\nx=1\n" + k.Record(1, "a") + "[" + OtherSection(k) + "001]\n");
  const ProcessResult run = Convert({"mixed.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: sections of mixed.ini not read: Header (not a " + Noun(k) + " record), " +
                         OtherSection(k) + "001 (not a " + Noun(k) + " record)"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("read 1 record "), std::string::npos);
}

TEST_P(BatchFilesTest, SectionsAndKeysWrittenTwiceAreWarnedAbout) {
  const Kind& k = GetParam();
  // Record a, then a second TypeName written in lower case, then the same section again. The key
  // is matched with case ignored, and the first of each duplicate is kept, so the output still
  // holds TypeName=a.
  WriteBytes(dir_ + "/w.ini", k.Record(1, "a") + "typename=b\n" + k.Record(1, "c"));
  const ProcessResult run = Convert({"w.ini", "out.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The section header is the first line of the record, brackets included.
  const std::string record = k.Record(1, "c"), section = record.substr(0, record.find('\n'));
  EXPECT_NE(run.err.find(std::string(k.program) + ": warning: written twice in w.ini, only the first read: typename in " +
                         section + " (line 5 of w.ini), " + section + " (line 6 of w.ini)\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(ReadBytes(dir_ + "/out.ini").find("TypeName=a"), std::string::npos);
}

// The read ends a section's keys at a # line (a comment or an #include):
// the keys after it, and key lines before the first section, are named.
TEST_P(BatchFilesTest, KeysTheReadIgnoresAreWarnedAbout) {
  const Kind& k = GetParam();
  const std::string record = k.Record(1, "a");
  const int lines = static_cast<int>(std::count(record.begin(), record.end(), '\n'));
  WriteBytes(dir_ + "/w.ini", "Author=me\n" + record + "# the heavy one\nExtra=1\n");
  const ProcessResult run = Convert({"w.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The section name without its brackets, taken from the record's first '[' up to its ']'.
  const std::string section = record.substr(1, record.find(']') - 1);
  EXPECT_NE(run.err.find(std::string(k.program) + ": warning: keys ignored in w.ini (after a # line, or before the "
                         "first section): Author (line 1 of w.ini, before the first section), Extra in [" + section +
                         "] (line " + std::to_string(lines + 3) + " of w.ini, after the # line on line " +
                         std::to_string(lines + 2) + ")\n"),
            std::string::npos)
      << run.err;
}

// The message names the file written as it stands: a conversion of s.ini
// replaces an existing S.DAT, and says so.
TEST_P(BatchFilesTest, TheMessageNamesTheFileWritten) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/d/s.ini", k.Record(1, "a"));
  // An existing upper-case S.DAT. The message must name d/S.DAT, and the directory must still hold
  // only two entries, so no separate s.dat is created beside it.
  WriteBytes(dir_ + "/d/S.DAT", "old");
  const ProcessResult run = Convert({"d/s.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("read 1 record from d/s.ini, wrote d/S.DAT\n"), std::string::npos) << run.out;
  EXPECT_EQ(NamesIn(dir_ + "/d"), (std::vector<std::string>{"S.DAT", "s.ini"}));
}

TEST_P(BatchFilesTest, IncludesThatAreNotReadAreWarnedAbout) {
  const Kind& k = GetParam();
  // A named pipe: opening it for reading would wait for a writer. /dev/zero never ends. Both are
  // refused as not regular files, so the run neither waits nor reads without end.
  ASSERT_EQ(::mkfifo((dir_ + "/pipe.ini").c_str(), 0600), 0);
  WriteBytes(dir_ + "/w.ini", k.Record(1, "a") + "#include missing.ini\n#include pipe.ini\n#include /dev/zero\n");
  const ProcessResult run = Convert({"w.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string p = std::string(k.program) + ": warning: ";
  for (const std::string& line :
       {p + "#include missing.ini in w.ini was not read: no such file.\n",
        p + "#include pipe.ini in w.ini was not read: it is not a regular file.\n",
        p + "#include /dev/zero in w.ini was not read: it is not a regular file.\n"}) {
    EXPECT_NE(run.err.find(line), std::string::npos) << line << run.err;
  }
  EXPECT_NE(run.out.find("read 1 record "), std::string::npos);
}

// Includes nest to any depth (100 files inside each other), and each file is
// read once however often it is included: its records once, no warnings.
TEST_P(BatchFilesTest, NestedAndRepeatedIncludesReadEachFileOnce) {
  const Kind& k = GetParam();
  // A chain d1 to d100 holding records r2 to r101, each file including the next.
  for (int i = 1; i <= 100; ++i) {
    WriteBytes(dir_ + "/d" + std::to_string(i) + ".ini",
               k.Record(i + 1, "r" + std::to_string(i + 1)) + (i < 100 ? "#include d" + std::to_string(i + 1) + ".ini\n" : ""));
  }
  // A family of 40 files, each including the next twice, included 5,000 times.
  for (int i = 0; i < 40; ++i) {
    const std::string next = "f" + std::to_string(i + 1) + ".ini";
    WriteBytes(dir_ + "/f" + std::to_string(i) + ".ini",
               k.Record(102 + i, "f" + std::to_string(i)) + (i < 39 ? "#include " + next + "\n#include " + next + "\n" : ""));
  }
  std::string top = k.Record(1, "a") + "#include d1.ini\n";
  // Every include is repeated 5,000 times. Together: 1 + 100 + 40 = 141 records, and no warnings
  // for the repeats.
  for (int i = 0; i < 5000; ++i) top += "#include f0.ini\n#include d1.ini\n";
  WriteBytes(dir_ + "/w.ini", top);
  const ProcessResult run = Convert({"w.ini", "out.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("read 141 records from w.ini"), std::string::npos) << run.out;
  const std::string out = ReadBytes(dir_ + "/out.ini");
  size_t names = 0;
  // Counts the records written. The output uses CRLF line ends, as the later searches expect.
  for (size_t at = out.find("TypeName="); at != std::string::npos; at = out.find("TypeName=", at + 1)) ++names;
  EXPECT_EQ(names, 141u);
  EXPECT_NE(out.find("TypeName=r101\r\n"), std::string::npos);
  EXPECT_NE(out.find("TypeName=f39\r\n"), std::string::npos);
}

TEST_P(BatchFilesTest, IncludesBeyondTheBudgetMakeTheFileUnreadable) {
  const Kind& k = GetParam();
  // Every #include directive counts, whether its file is read or not.
  WriteBytes(dir_ + "/f.ini", "; nothing\n");
  std::string top = k.Record(1, "a");
  // 1,000,001 directives, one more than the budget of 1,000,000. The file is refused and no w.dat
  // is written.
  for (int i = 0; i < 1000001; ++i) top += "#include f.ini\n";
  WriteBytes(dir_ + "/w.ini", top);
  const ProcessResult run = Convert({"w.ini"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("w.ini cannot be read: with its includes it holds more than 1000000 #include directives."),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dir_ + "/w.dat"));

  // A text file larger than the budget is refused without reading it.
  const std::string big = dir_ + "/big.ini";
  WriteBytes(big, k.Record(1, "a"));
  // Extends the file to 1 GiB plus one byte; the added bytes read as zeros. It must be refused by
  // its size, before reading.
  ASSERT_EQ(::truncate(big.c_str(), (1ll << 30) + 1), 0);
  const ProcessResult huge = Convert({"big.ini"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_NE(huge.err.find("big.ini cannot be read: with its includes it holds more than 1 GiB of text."),
            std::string::npos)
      << huge.err;
}

TEST_P(BatchFilesTest, WarningsCutLongNames) {
  const Kind& k = GetParam();
  const std::string longName(300, 'S');
  const std::string longInclude = std::string(240, 'i') + ".ini";
  WriteBytes(dir_ + "/w.ini", k.Record(1, "a") + "[" + longName + "]\n#include " + longInclude + "\n");
  const ProcessResult run = Convert({"w.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  // A 300-character section name is cut to 200 characters plus "...", and no run of 201 S
  // characters may appear anywhere.
  EXPECT_NE(run.err.find(std::string(200, 'S') + "... (not a " + Noun(k) + " record)"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(std::string(201, 'S')), std::string::npos);
  // A 244-character include name is cut the same way, to 200 characters.
  EXPECT_NE(run.err.find("#include " + std::string(200, 'i') + "... in w.ini"), std::string::npos) << run.err;
}

TEST_P(BatchFilesTest, AFailedWriteToStandardOutputFailsTheRun) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/w.ini", k.Record(1, "a"));
  // /dev/full as standard output makes every write to it fail. The run must report the failure and
  // exit with 1 instead of 0.
  const ProcessResult run = RunProgram(program_, {"--convert", "w.ini"}, dir_, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("unable to write to standard output"), std::string::npos) << run.err;
  // The same holds for --help, whose only work is writing to standard output.
  const ProcessResult help = RunProgram(program_, {"--help"}, dir_, "/dev/full");
  EXPECT_EQ(help.status, 1);
}

TEST_P(BatchFilesTest, SymbolicLinksNeverMakeTheTwoFilesOneNorOverwriteTheInput) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/in.ini", k.Record(1, "a"));
  WriteBytes(dir_ + "/x.dat", "binary");
  // x.ini is a link to x.dat. Converting in.ini to x.ini would write the text and the data file to
  // one file, so the run is refused and x.dat keeps its bytes.
  ASSERT_EQ(::symlink("x.dat", (dir_ + "/x.ini").c_str()), 0);
  const ProcessResult one = Convert({"in.ini", "x.ini"});
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("are one file!"), std::string::npos) << one.err;
  EXPECT_EQ(ReadBytes(dir_ + "/x.dat"), "binary");

  WriteBytes(dir_ + "/y.ini", k.Record(1, "hand-written"));
  // y.dat links to y.ini. The default data file of y.ini would overwrite the input itself, so the
  // run is refused, the message gives the full path of the input, and nothing goes to standard
  // output.
  ASSERT_EQ(::symlink("y.ini", (dir_ + "/y.dat").c_str()), 0);
  const ProcessResult input = Convert({"y.ini"});
  EXPECT_EQ(input.status, 1);
  EXPECT_NE(input.err.find("it would overwrite the input file " + dir_ + "/y.ini!"), std::string::npos) << input.err;
  EXPECT_EQ(ReadBytes(dir_ + "/y.ini"), k.Record(1, "hand-written"));
  EXPECT_EQ(input.out, "");
}

// Names each instance after its program instead of a numeric index.
INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchFilesTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.program); });

}  // namespace
