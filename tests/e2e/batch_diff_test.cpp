// The batch diff and dump as separate processes: a table of changes (added,
// removed, changed, moved, reformatted only, renamed, includes on either
// side, equal names, values equal to six decimals), differences of form with
// --text, the JSON form parsed,
// the exit statuses, the dump, and git diff with the dump as textconv in a
// temporary repository.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/batch_support.h"

namespace {

using namespace batchtest;

std::string Bomb(int section, const std::string& name, const std::string& mass) {
  return "[WeaponData" + std::string(section < 10 ? "00" : "0") + std::to_string(section) + "]\nTypeName=" + name +
         "\nWeaponDataType=0\nMass=" + mass + "\n";
}

// One row of the diff table. `expected` is the exact standard output of the text form, and an
// empty string means no output at all. `status` is the exit status: 0 when the files hold the same
// records, 1 when they differ.
struct DiffCase {
  const char* what;
  std::string before, after;
  std::vector<std::pair<std::string, std::string>> includes;  // files beside them
  std::string expected;
  int status;
};

std::vector<DiffCase> Cases() {
  const std::string ab = Bomb(1, "Hammer B-1", "227") + Bomb(2, "Hammer B-9", "100");
  // Records pair by TypeName, so a new name shows as a removal plus an addition. In the rotation
  // case the common order B-2, C-3, D-4 is kept, and only A-1 is reported moved. A key missing
  // from the new side reads as zero, and its line is that record's section header. With includes,
  // the cited file and line are the ones inside the included file: parts.ini:5 because a comment
  // line comes first. Names pair with case ignored, and equal names pair in file order.
  return {
      {"identical", ab, ab, {}, "", 0},
      {"reformatted only: blanks, key case and order, section order, number form", ab,
       "; the same records\n[weapondata002]\n  mass = 100.000000 \nTYPENAME=Hammer B-9\nWeaponDataType=0\n\n"
       "[WeaponData001]\nWeaponDataType = 0\nMass=227.0\nTypeName=Hammer B-1\n",
       {}, "", 0},
      {"changed", ab, Bomb(1, "Hammer B-1", "250") + Bomb(2, "Hammer B-9", "100"), {},
       "~ Hammer B-1: Mass 227.000000 -> 250.000000 (old.ini:4, new.ini:4)\n", 1},
      {"added", ab, ab + Bomb(3, "Cannon C-20", "5"), {}, "+ new.ini:9: [WeaponData003] Cannon C-20 added (Bomb)\n", 1},
      {"removed", ab, Bomb(1, "Hammer B-9", "100"), {}, "- old.ini:1: Hammer B-1 removed\n", 1},
      {"renamed: a removal and an addition", ab, Bomb(1, "Hammer B-1", "227") + Bomb(2, "Hammer B-7", "100"), {},
       "- old.ini:5: Hammer B-9 removed\n+ new.ini:5: [WeaponData002] Hammer B-7 added (Bomb)\n", 1},
      {"moved: only what lies outside the common order",
       Bomb(1, "A-1", "1") + Bomb(2, "B-2", "2") + Bomb(3, "C-3", "3") + Bomb(4, "D-4", "4"),
       Bomb(1, "B-2", "2") + Bomb(2, "C-3", "3") + Bomb(3, "D-4", "4") + Bomb(4, "A-1", "1"), {},
       "> A-1 moved from 1 to 4\n", 1},
      {"moved and changed, a removal ahead shifts nothing",
       Bomb(1, "X-0", "0") + Bomb(2, "A-1", "1") + Bomb(3, "B-2", "2"), Bomb(1, "B-2", "2") + Bomb(2, "A-1", "7"),
       {},
       "- old.ini:1: X-0 removed\n> A-1 moved from 2 to 2\n~ A-1: Mass 1.000000 -> 7.000000 (old.ini:8, new.ini:8)\n",
       1},
      {"names paired with letter case ignored, equal names in order",
       Bomb(1, "Twin T-2", "1") + Bomb(2, "twin t-2", "2"), Bomb(1, "TWIN T-2", "1") + Bomb(2, "Twin T-2", "3"), {},
       "~ TWIN T-2: TypeName Twin T-2 -> TWIN T-2 (old.ini:2, new.ini:2)\n"
       "~ Twin T-2: TypeName twin t-2 -> Twin T-2 (old.ini:6, new.ini:6)\n"
       "~ Twin T-2: Mass 2.000000 -> 3.000000 (old.ini:8, new.ini:8)\n",
       1},
      {"values alike to six decimals are told apart", Bomb(1, "Hammer B-1", "0.0000001"),
       Bomb(1, "Hammer B-1", "0.0000002"), {},
       "~ Hammer B-1: Mass 0.000000 (1.00000001e-07) -> 0.000000 (2.00000002e-07) (old.ini:4, new.ini:4)\n", 1},
      {"a key the new file leaves out reads as zero", Bomb(1, "Hammer B-1", "227"),
       "[WeaponData001]\nTypeName=Hammer B-1\nWeaponDataType=0\n", {},
       "~ Hammer B-1: Mass 227.000000 -> 0.000000 (old.ini:4, new.ini:1)\n", 1},
      {"include on the new side", ab, Bomb(1, "Hammer B-1", "227") + "#include parts.ini\n",
       {{"parts.ini", "; moved out\n" + Bomb(2, "Hammer B-9", "120")}},
       "~ Hammer B-9: Mass 100.000000 -> 120.000000 (old.ini:8, parts.ini:5)\n", 1},
      {"include on the old side", Bomb(1, "Hammer B-1", "227") + "#include parts.ini\n", Bomb(1, "Hammer B-1", "227"),
       {{"parts.ini", "\n" + Bomb(2, "Kestrel AM-3", "85")}}, "- parts.ini:2: Kestrel AM-3 removed\n", 1},
  };
}

// Splits on '\n' with getline, so a trailing newline adds no empty last element. An empty text
// gives no lines, so an empty expected output also expects zero JSON lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the program in diff mode inside dir_, using the program_ and dir_ that BatchTest provides.
class BatchDiffTest : public BatchTest {
 protected:
  // Prepends --diff. The working directory is dir_, so relative names such as old.ini resolve
  // there and appear in the output exactly as given.
  ProcessResult Diff(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--diff"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(program_, all, dir_);
  }
};

// A separate suite for tests that write weapon records with Bomb. It is instantiated only with
// kKinds[0], while BatchDiffTest runs for every kind.
class WeaponDiffTest : public BatchDiffTest {};

// Each case is checked in both output forms. The JSON contents are checked in detail by
// JsonObjectsNameKindRecordKeyValuesAndLines.
TEST_P(WeaponDiffTest, ChangesByRecord) {
  for (const DiffCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // Empties the directory before each case, so include files left by an earlier case cannot be
    // picked up by a later one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteBytes(dir_ + "/old.ini", c.before);
    WriteBytes(dir_ + "/new.ini", c.after);
    for (const auto& [name, text] : c.includes) WriteBytes(dir_ + "/" + name, text);
    const ProcessResult run = Diff({"old.ini", "new.ini"});
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.expected);
    // No case, not even a differing one, may write to standard error.
    EXPECT_EQ(run.err, "");
    // The JSON form: one object per line of the text form.
    const ProcessResult json = Diff({"old.ini", "new.ini", "--format", "json"});
    EXPECT_EQ(json.status, c.status);
    // Only the count is compared here: one JSON object for each text line, and none when the files
    // are equal.
    EXPECT_EQ(Lines(json.out).size(), Lines(c.expected).size());
  }
}

// With --text, a reformatted record shows how its lines are written; values
// that changed are shown once, as changes.
TEST_P(WeaponDiffTest, TextShowsDifferencesOfForm) {
  // In the new file, Hammer B-1 differs only in form: CRLF line ends, a lower-case key with
  // blanks, the Mass written with six decimals, and Mass moved ahead of WeaponDataType. Hammer
  // B-9's Mass really changes, from 100 to 120.
  WriteBytes(dir_ + "/old.ini", Bomb(1, "Hammer B-1", "227") + Bomb(2, "Hammer B-9", "100"));
  WriteBytes(dir_ + "/new.ini",
             "[WeaponData001]\r\nTypeName=Hammer B-1\r\nmass = 227.000000\r\nWeaponDataType=0\r\n" +
                 Bomb(2, "Hammer B-9", "120"));
  // Without --text only the value change is reported.
  EXPECT_EQ(Diff({"old.ini", "new.ini"}).out, "~ Hammer B-9: Mass 100.000000 -> 120.000000 (old.ini:8, new.ini:8)\n");
  // With --text, B-1's form shows as two lines: how Mass is written, with new.ini:3 because Mass
  // is third there, and the key order. B-9's changed Mass is still listed once, as a change.
  const ProcessResult run = Diff({"old.ini", "new.ini", "--text"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "~ Hammer B-1: Mass written \"Mass=227\" -> \"mass = 227.000000\" (old.ini:4, new.ini:3)\n"
            "~ Hammer B-1: key order TypeName, WeaponDataType, Mass -> TypeName, Mass, WeaponDataType "
            "(old.ini:1, new.ini:1)\n"
            "~ Hammer B-9: Mass 100.000000 -> 120.000000 (old.ini:8, new.ini:8)\n");
  // A file compared with itself has no difference of form either.
  EXPECT_EQ(Diff({"new.ini", "new.ini", "--text"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Stowmaster, WeaponDiffTest, ::testing::Values(kKinds[0]));

TEST_P(WeaponDiffTest, JsonObjectsNameKindRecordKeyValuesAndLines) {
  // Old holds B-1 and B-9; new holds Kestrel AM-3 in section 1 and B-1 in section 2 with a new
  // Mass. The expected output order is removal, addition, change.
  WriteBytes(dir_ + "/old.ini", Bomb(1, "Hammer B-1", "227") + Bomb(2, "Hammer B-9", "1"));
  WriteBytes(dir_ + "/new.ini", Bomb(1, "Kestrel AM-3", "85") + Bomb(2, "Hammer B-1", "250"));
  const ProcessResult run = Diff({"--format", "json", "old.ini", "new.ini"});
  ASSERT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  const auto removed = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(removed["kind"], "removed");
  EXPECT_EQ(removed["record"], "Hammer B-9");
  EXPECT_EQ(removed["lines"]["old"]["file"], "old.ini");
  EXPECT_EQ(removed["lines"]["old"]["line"], 5);
  // A removal has no line on the new side, so that member is JSON null rather than missing.
  EXPECT_TRUE(removed["lines"]["new"].is_null());
  const auto added = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(added["kind"], "added");
  EXPECT_EQ(added["record"], "Kestrel AM-3");
  EXPECT_EQ(added["lines"]["new"]["section"], "WeaponData001");
  const auto changed = nlohmann::json::parse(lines[2]);
  EXPECT_EQ(changed["kind"], "changed");
  EXPECT_EQ(changed["record"], "Hammer B-1");
  EXPECT_EQ(changed["key"], "Mass");
  EXPECT_EQ(changed["old"], "227.000000");
  EXPECT_EQ(changed["new"], "250.000000");
  EXPECT_EQ(changed["lines"]["old"]["line"], 4);
  EXPECT_EQ(changed["lines"]["new"]["line"], 8);
}

// Both programs: exit statuses, and names from a file kept out of the terminal's control.
TEST_P(BatchDiffTest, ExitStatusesAndEscapes) {
  // Runs for every kind, using the Kind's own Record builder so that no section name is
  // hard-coded.
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a.ini", k.Record(1, "One") + k.Record(2, "Two"));
  // The second name carries an ESC byte followed by "]0;", the opening of a terminal control
  // sequence. The output must spell it as the text \x1b and hold no raw ESC byte.
  WriteBytes(dir_ + "/b.ini", k.Record(1, "One") + k.Record(2, "Tw\x1b]0;o"));
  EXPECT_EQ(Diff({"a.ini", "a.ini"}).status, 0);
  const ProcessResult changed = Diff({"a.ini", "b.ini"});
  EXPECT_EQ(changed.status, 1);
  EXPECT_NE(changed.out.find("Tw\\x1b]0;o added"), std::string::npos) << changed.out;
  EXPECT_EQ(changed.out.find('\x1b'), std::string::npos);

  // What a read could not take in is named: the diff cannot show it.
  WriteBytes(dir_ + "/c.ini", k.Record(1, "One") + "#include gone.ini\n");
  const ProcessResult unread = Diff({"a.ini", "c.ini"});
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.err.find("warning: #include gone.ini"), std::string::npos) << unread.err;
  fs::remove(dir_ + "/c.ini");

  // A file that cannot be opened is status 2, not 1. The error names the file, and nothing goes to
  // standard output.
  const ProcessResult missing = Diff({"a.ini", "none.ini"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.ini"), std::string::npos);
  EXPECT_EQ(missing.out, "");
  // Usage errors: too few or too many files, an unknown format, --text without two files, and
  // --text given twice. Each must exit with status 2 and print the usage line. args.back() tells
  // the failing case apart in the message.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"a.ini"}, {"a.ini", "b.ini", "c.ini"}, {"a.ini", "b.ini", "--format", "xml"}, {"--text", "a.ini"},
           {"a.ini", "b.ini", "--text", "--text"}}) {
    const ProcessResult run = Diff(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_NE(run.err.find("--diff OLD NEW"), std::string::npos);
  }
  // Nothing is written beside the documents.
  std::vector<std::string> files;
  // Sorted so the comparison does not depend on directory order. Only the two inputs may remain,
  // so neither mode leaves temporary or output files.
  for (const auto& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"a.ini", "b.ini"}));
}

TEST_P(BatchDiffTest, DumpWritesOneLinePerKeyAsRead) {
  // The dump prints keys as NAME.KEY = VALUE, with numbers written to six decimals.
  const Kind& k = GetParam();
  WriteBytes(dir_ + "/a.ini", k.Record(1, "One") + k.Record(2, "Two"));
  const ProcessResult dump = RunProgram(program_, {"--dump", "a.ini"}, dir_);
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::vector<std::string> lines = Lines(dump.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "One.TypeName = One");
  // The value key depends on the kind: a WeaponData kind carries Mass 12.5, any other kind Caliber
  // 20.
  const std::string number = std::string(k.section) == "WeaponData" ? "One.Mass = 12.500000" : "One.Caliber = 20.000000";
  EXPECT_NE(std::find(lines.begin(), lines.end(), number), lines.end()) << dump.out;
  // Records apart by one empty line; every other line is NAME.KEY = VALUE.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 1);
  for (const std::string& line : lines) {
    if (!line.empty()) {
      // rfind(prefix, 0) == 0 is a starts-with test.
      EXPECT_TRUE(line.rfind("One.", 0) == 0 || line.rfind("Two.", 0) == 0) << line;
    }
  }
  // A reformatted file dumps alike: lower-case keys, other spacing.
  std::string reformatted = k.Record(1, "One") + k.Record(2, "Two");
  // Rewrites each "Key=" as "key = ", for example "TypeName=" to "typename = ". The search is
  // case-sensitive, so the lower-case replacement is never found again and the inner loop ends. A
  // key absent from this kind, such as Caliber for weapons, is skipped.
  for (const char* key : {"TypeName=", "Mass=", "Caliber="}) {
    for (size_t at; (at = reformatted.find(key)) != std::string::npos;) {
      std::string lower = key;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      reformatted.replace(at, std::strlen(key), lower.substr(0, lower.size() - 1) + " = ");
    }
  }
  WriteBytes(dir_ + "/b.ini", reformatted);
  // The dump of the reformatted file must match the dump of the original byte for byte.
  EXPECT_EQ(RunProgram(program_, {"--dump", "b.ini"}, dir_).out, dump.out);

  const ProcessResult missing = RunProgram(program_, {"--dump", "none.ini"}, dir_);
  // In dump mode an unreadable file is status 1, unlike diff mode's 2, while a missing argument is
  // still 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(RunProgram(program_, {"--dump"}, dir_).status, 2);
}

// git diff with the dump as textconv, set up as the README says, in a
// temporary repository: a change shows as the lines of its keys, a file that
// only reformats shows none.
TEST_P(BatchDiffTest, GitDiffThroughDump) {
  // Skipped rather than failed on a machine without git.
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
  const Kind& k = GetParam();
  // The attribute driver name that .gitattributes and the config entry must share.
  const std::string name = std::string(k.program) == "Stowmaster" ? "stowmaster" : "bolttrace";
  auto git = [&](const std::string& args) {
    // Passes the commit identity with -c on every call, so the test needs no global git
    // configuration. The command runs through sh -c so that chains with && work.
    return RunProgram("/usr/bin/env", {"sh", "-c", "git -c user.name=Tester -c user.email=t@invalid " + args}, dir_);
  };
  ASSERT_EQ(git("init -q .").status, 0);
  WriteBytes(dir_ + "/.gitattributes", "*.ini diff=" + name + "\n");
  // Makes git compare the dumps of each *.ini version instead of the raw text. The program path is
  // single-quoted for the shell git runs the textconv command through.
  ASSERT_EQ(git("config diff." + name + ".textconv '" + program_ + " --dump'").status, 0);
  WriteBytes(dir_ + "/data.ini", k.Record(1, "One") + k.Record(2, "Two"));
  // The second git in the && chain is a new process, so it needs its own -c identity.
  ASSERT_EQ(git("add . && git -c user.name=Tester -c user.email=t@invalid commit -qm first").status, 0);

  // Reformatted: sections swapped in the file, blanks round the equals signs.
  std::string reformatted = k.Record(2, "Two") + k.Record(1, "One");
  // Replaces each '=' with " = ", then restarts the search 3 characters on, just past the inserted
  // text. Without that step the same '=' would be found again forever: "Mass=12.5" becomes "Mass =
  // 12.5", and the next search starts at "12.5".
  for (size_t at = 0; (at = reformatted.find('=', at)) != std::string::npos; at += 3) reformatted.replace(at, 1, " = ");
  WriteBytes(dir_ + "/data.ini", reformatted);
  const ProcessResult same = git("diff --no-color");
  ASSERT_EQ(same.status, 0) << same.err;
  // No hunk header means both dumps are equal, so the reordering and spacing show no change at
  // all.
  EXPECT_EQ(same.out.find("@@"), std::string::npos) << same.out;

  std::string changed = k.Record(1, "One") + k.Record(2, "Two");
  const bool weapons = std::string(k.section) == "WeaponData";
  const std::string from = weapons ? "Mass=12.5" : "Caliber=20", to = weapons ? "Mass=13" : "Caliber=30";
  // rfind alters the last occurrence, record Two's value; record One carries the same text earlier
  // in the file.
  changed.replace(changed.rfind(from), from.size(), to);
  WriteBytes(dir_ + "/data.ini", changed);
  const ProcessResult diff = git("diff --no-color");
  ASSERT_EQ(diff.status, 0) << diff.err;
  const std::string oldLine = weapons ? "-Two.Mass = 12.500000" : "-Two.Caliber = 20.000000";
  const std::string newLine = weapons ? "+Two.Mass = 13.000000" : "+Two.Caliber = 30.000000";
  // The removed and added lines must be adjacent, one key replacing the other.
  EXPECT_NE(diff.out.find(oldLine + "\n" + newLine + "\n"), std::string::npos) << diff.out;
  // Only that key's line changed.
  int changedLines = 0;
  for (const std::string& line : Lines(diff.out)) {
    // Counts body lines starting with + or -, excluding the +++ and --- file headers.
    if ((line[0] == '+' || line[0] == '-') && line.rfind("+++", 0) != 0 && line.rfind("---", 0) != 0) ++changedLines;
  }
  EXPECT_EQ(changedLines, 2) << diff.out;
}

// Instantiated for every kind in kKinds, so each program is checked.
INSTANTIATE_TEST_SUITE_P(Programs, BatchDiffTest, ::testing::ValuesIn(kKinds));

}  // namespace
