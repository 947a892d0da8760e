// The batch mode of both programs, run as separate processes without any
// display: the arguments, the conversion, its messages and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/record_check.h"
#include "tests/e2e/batch_support.h"

namespace {

using namespace batchtest;
namespace fs = std::filesystem;

using BatchModeTest = BatchTest;

// Runs the program without going through Convert, so no "--convert" is put in front. Help must
// exit with 0, print everything on standard output and leave standard error empty.
TEST_P(BatchModeTest, HelpAndUsageErrors) {
  const ProcessResult help = RunProgram(program_, {"--help"}, dir_);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos);
  EXPECT_NE(help.out.find("--convert INPUT [OUTPUT]"), std::string::npos);
  EXPECT_EQ(help.err, "");
  // Every check code on a line of its own, apart from its severity.
  for (const CheckCodeInfo& c : kCheckCodes) {
    const std::string severity = CheckSeverityName(c.severity);
    // The code is looked for with four spaces before it and one space after, so the same text
    // inside another word does not match. The severity is then searched only up to the next
    // newline, which ties each code to its own line.
    const size_t at = help.out.find("    " + std::string(c.code) + " ");
    ASSERT_NE(at, std::string::npos) << c.code;
    const size_t end = help.out.find('\n', at);
    EXPECT_NE(help.out.substr(at, end - at).find(" " + severity + " "), std::string::npos) << c.code;
  }

  // Each list is malformed in its own way: an unknown option, "--convert" with no path or with
  // three, two bare paths, help with an extra argument, a short option, and an empty input name.
  // Every one must exit with 2 and print the usage only on standard error.
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"}, {"--convert"}, {"--convert", "a", "b", "c"}, {"a", "b"}, {"--help", "x"}, {"-x"}, {"--convert", ""},
  };
  for (const auto& args : wrong) {
    // The trace shows at most the first two arguments, which is enough to tell the cases apart.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    const ProcessResult run = RunProgram(program_, args, dir_);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Usage:"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST_P(BatchModeTest, WithoutOutputOnlyTheBinaryFileIsWrittenBesideTheInput) {
  const Kind& k = GetParam();
  // A hand-written source with comments and an include that resolves beside it.
  const std::string source = "; hand-written\r\n#include extra.ini\r\n" + k.Record(1, "first") + "\n; end\n";
  WriteBytes(dir_ + "/src/data.INI", source);
  WriteBytes(dir_ + "/src/extra.ini", k.Record(2, "second"));
  const ProcessResult run = Convert({"src/data"});  // relative to the start directory, ".INI" added
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(k.program) + ": read 2 records from src/data.INI, wrote src/data.dat\n");
  // The input is compared byte for byte, so even a rewrite with the same content would have to
  // keep the CRLF line ends.
  EXPECT_EQ(ReadBytes(dir_ + "/src/data.INI"), source);  // never touched
  std::vector<std::string> names;
  // Listing the folder shows that no text output and no leftover file were written next to the
  // input.
  for (const auto& e : fs::directory_iterator(dir_ + "/src")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data.INI", "data.dat", "extra.ini"}));
  // The include resolves in the input's folder here too, wherever the reader runs.
  EXPECT_EQ(ReadBytes(dir_ + "/src/data.dat"), Expected(dir_ + "/src/data.INI", false, "dat"));
}

TEST_P(BatchModeTest, WithOutputBothFilesAreWrittenAsOneSave) {
  const Kind& k = GetParam();
  const std::string source = "; comment\n" + k.Record(1, "one") + k.Record(2, "two");
  WriteBytes(dir_ + "/in.ini", source);
  fs::create_directories(dir_ + "/out");
  const ProcessResult run = Convert({"in.ini", "out/normal"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(k.program) + ": read 2 records from in.ini, wrote out/normal.INI and out/normal.dat\n");
  EXPECT_EQ(ReadBytes(dir_ + "/in.ini"), source);
  EXPECT_EQ(ReadBytes(dir_ + "/out/normal.INI"), Expected(dir_ + "/in.ini", true, "ini"));
  EXPECT_EQ(ReadBytes(dir_ + "/out/normal.dat"), Expected(dir_ + "/in.ini", true, "dat"));
  EXPECT_FALSE(fs::exists(dir_ + "/in.dat"));

  // The hand-written INPUT is never overwritten, not even by its own OUTPUT.
  const ProcessResult same = Convert({"in.ini", "in.ini"});
  // Refused with 1 before anything is written: the source keeps its bytes and no in.dat appears.
  EXPECT_EQ(same.status, 1);
  EXPECT_NE(same.err.find("it would overwrite the input file"), std::string::npos) << same.err;
  EXPECT_EQ(ReadBytes(dir_ + "/in.ini"), source);
  EXPECT_FALSE(fs::exists(dir_ + "/in.dat"));
}

// Without a window the program never loads the window libraries: the batch
// mode starts quickly and small.
TEST_P(BatchModeTest, NoWindowLibraryIsLoaded) {
  WriteBytes(dir_ + "/in.ini", GetParam().Record(1, "one"));
  // RunProgram copies environ when it is called, so the child inherits this variable. It is
  // removed straight away so later runs do not fill standard error with the loader's report.
  setenv("LD_DEBUG", "files", 1);  // the dynamic linker names every file it loads
  const ProcessResult run = Convert({"in.ini", "out.ini"});
  unsetenv("LD_DEBUG");
  EXPECT_EQ(run.status, 0) << run.err;
  // Without this check, a missing loader report would make the two checks below pass for nothing.
  EXPECT_NE(run.err.find("libc.so"), std::string::npos) << "the loader's report is there";
  EXPECT_EQ(run.err.find("libQt"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("editors_windows"), std::string::npos) << run.err;
}

TEST_P(BatchModeTest, TextAndBinaryFileAreNeverOneFile) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/w.DAT", k.Record(1, "x"));
  WriteBytes(dir_ + "/w.ini", k.Record(1, "x"));
  const struct {
    std::vector<std::string> args;
  } cases[] = {{{"w.DAT"}}, {{"w.ini", "o.dat"}}, {{"w.DAT", "w.Dat"}}};
  for (const auto& c : cases) {
    const ProcessResult run = Convert(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("\"dat\""), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadBytes(dir_ + "/w.DAT"), k.Record(1, "x"));
  EXPECT_FALSE(fs::exists(dir_ + "/o.dat"));
  // Only a lower-case w.dat is checked. This tells it apart from the w.DAT written above when file
  // names are case-sensitive.
  EXPECT_FALSE(fs::exists(dir_ + "/w.dat"));
}

TEST_P(BatchModeTest, FailuresSayWhatAndExitWithOne) {
  const Kind& k = GetParam();
  // A folder named like an input file must fail like a missing file.
  fs::create_directories(dir_ + "/folder.ini");
  const ProcessResult missing = Convert({"missing.ini"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("unable to open or read missing.ini"), std::string::npos) << missing.err;
  const ProcessResult folder = Convert({"folder.ini"});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("folder.ini"), std::string::npos);

  // A directory standing where the binary file must go.
  WriteBytes(dir_ + "/w.ini", k.Record(1, "x"));
  fs::create_directories(dir_ + "/w.dat");
  const ProcessResult blocked = Convert({"w.ini"});
  EXPECT_EQ(blocked.status, 1);
  // The message holds dir_ followed by "/w.dat", so the program reports the target with the folder
  // it resolved.
  EXPECT_NE(blocked.err.find("ERROR! Unable to create " + dir_ + "/w.dat for writing!"), std::string::npos)
      << blocked.err;
  EXPECT_EQ(blocked.out, "");
  EXPECT_TRUE(fs::is_directory(dir_ + "/w.dat"));

  // ... and where the output text file must go: the old binary file stays.
  WriteBytes(dir_ + "/o.dat", "old");
  fs::create_directories(dir_ + "/o.ini");
  const ProcessResult text = Convert({"w.ini", "o.ini"});
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("Unable to create " + dir_ + "/o.ini for writing!"), std::string::npos) << text.err;
  // The text file fails to be created, and o.dat still holds "old". The save stops without writing
  // the binary file.
  EXPECT_EQ(ReadBytes(dir_ + "/o.dat"), "old");
}

TEST_P(BatchModeTest, SectionsNotReadAreNamedInAWarning) {
  const Kind& k = GetParam();
  // Records 1, 2 and 5: after the gap at 3 only two records are read. For WeaponData, section 003
  // is added after 005 with type 4. The warning is expected to list 003 first and name why each
  // section was skipped.
  std::string text = k.Record(1, "a") + k.Record(2, "b") + k.Record(5, "e");
  std::string named = std::string(k.section) + "005 (after a gap)";
  if (std::strcmp(k.section, "WeaponData") == 0) {
    text += "[WeaponData003]\nWeaponDataType=4\n";  // skipped as type 4
    named = "WeaponData003 (type 4), WeaponData005 (after a gap)";
  }
  WriteBytes(dir_ + "/w.ini", text);
  const ProcessResult run = Convert({"w.ini"});
  // Sections that are not read only give a warning, so the exit status stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: sections of w.ini not read: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("read 2 records"), std::string::npos);
}

// An INPUT without extension is NAME.INI when that file exists (in any
// letter case), else NAME itself; the messages name the file read.
TEST_P(BatchModeTest, ANameWithoutExtensionReadsItsIniFileWhenThereIsOne) {
  const Kind& k = GetParam();
  const struct {
    const char* folder;
    std::vector<std::string> files;  // each holds a record named after the file
    std::string input;
    std::string read;  // "" when nothing can be read
  } cases[] = {
      {"both", {"in", "in.INI"}, "in", "in.INI"},
      {"bare", {"in"}, "in", "in"},
      {"lower", {"in.ini"}, "in", "in.ini"},
      {"neither", {"other.ini"}, "in", ""},
      {"deeper", {"sub/IN.Ini", "sub/in"}, "sub/in", "sub/IN.Ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Each case gets its own folder so the files of one case cannot satisfy another.
    const std::string folder = dir_ + "/" + c.folder;
    // Each record is named after its file, so the TypeName written to out.ini shows which file was
    // read.
    for (const std::string& f : c.files) WriteBytes(folder + "/" + f, k.Record(1, "from " + f));
    const ProcessResult run = RunProgram(program_, {"--convert", c.input, "out.ini"}, folder);
    if (c.read.empty()) {
      EXPECT_EQ(run.status, 1);
      // The error names the input as given, for example "in", not a guessed "in.INI".
      EXPECT_NE(run.err.find(std::string(k.program) + ": unable to open or read " + c.input + "\n"), std::string::npos)
          << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(k.program) + ": read 1 record from " + c.read + ", wrote out.ini and out.dat\n");
    // The written text ends the TypeName line with CRLF, although the records were written with
    // LF.
    EXPECT_NE(ReadBytes(folder + "/out.ini").find("TypeName=from " + c.read + "\r\n"), std::string::npos);
    // Without OUTPUT, the binary file goes beside the name as given. For "deeper" this is
    // sub/in.dat, not a name based on IN.Ini. Its bytes must match the out.dat from the run with
    // OUTPUT.
    const ProcessResult binary = RunProgram(program_, {"--convert", c.input}, folder);
    EXPECT_EQ(binary.out, std::string(k.program) + ": read 1 record from " + c.read + ", wrote " + c.input + ".dat\n");
    EXPECT_EQ(ReadBytes(folder + "/" + c.input + ".dat"), ReadBytes(folder + "/out.dat"));
  }
}

TEST_P(BatchModeTest, EmptyInputGivesAnEmptyBinaryFile) {
  WriteBytes(dir_ + "/empty.ini", "");
  const ProcessResult run = Convert({"empty.ini"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string(GetParam().program) + ": read 0 records from empty.ini, wrote empty.dat\n");
  // Zero records still give a binary file of exactly four zero bytes, not an empty one.
  EXPECT_EQ(ReadBytes(dir_ + "/empty.dat"), std::string("\0\0\0\0", 4));
}

TEST_P(BatchModeTest, AbsolutePathsAndAnotherStartDirectory) {
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a/b/w.ini", k.Record(1, "x"));
  fs::create_directories(dir_ + "/elsewhere");
  // The input is absolute, and "../out.ini" is resolved against the start directory "elsewhere",
  // so both outputs land in dir_.
  const ProcessResult run = RunProgram(program_, {"--convert", dir_ + "/a/b/w.ini", "../out.ini"}, dir_ + "/elsewhere");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(dir_ + "/out.ini"));
  EXPECT_TRUE(fs::exists(dir_ + "/out.dat"));
  // When OUTPUT is given, nothing is written beside the input.
  EXPECT_FALSE(fs::exists(dir_ + "/a/b/w.dat"));
}

// Each test name ends in the program's name, so a failure shows which program caused it.
INSTANTIATE_TEST_SUITE_P(BothPrograms, BatchModeTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.program); });

}  // namespace
