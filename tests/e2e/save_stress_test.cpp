// Stress of the two-file save with the real program: conversions into one
// OUTPUT are killed at random moments, cut short at a random step of the
// save (EDITORS_CRASH_AT, the platform's crash points, which only the
// programs' test variants act on) and run two at a time, and after each
// round the next open finds the pair wholly one save's, never a mix, and the
// next save leaves nothing else beside it. A short run is part of every test
// run; EDITORS_STRESS_ROUNDS=<n> runs n rounds (e.g. 300).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/document_save.h"
#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "tests/e2e/batch_support.h"

namespace {

using namespace batchtest;
namespace fs = std::filesystem;

// A weapon file of `count` missiles whose names and masses carry `tag`.
std::string Missiles(const std::string& tag, int count) {
  std::string text;
  char section[64];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(section, sizeof section, "[WeaponData%03d]\n", i);
    text += section;
    text += "TypeName=" + tag + " " + std::to_string(i) + "\nWeaponDataType=1\nMass=" + std::to_string(i) +
            "\nGuidanceType=10\nBoosterEffectName=" + std::string(40, tag[0]) + "\nInFlightSoundName=" +
            std::string(40, tag[0]) + "\n";
  }
  return text;
}

// Runs the program; `crashAt` > 0 cuts its save short at that crash point.
pid_t Start(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
            int crashAt = 0) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(120);
    if (crashAt > 0) setenv("EDITORS_CRASH_AT", std::to_string(crashAt).c_str(), 1);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(121);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(122);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SaveStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = std::string(EDITORS_BINARY_DIR) + "/programs/Stowmaster";
    testVariant_ = std::string(EDITORS_BINARY_DIR) + "/programs/testing/Stowmaster";
    ASSERT_EQ(access(program_.c_str(), X_OK), 0) << program_ << " is not built";
    ASSERT_EQ(access(testVariant_.c_str(), X_OK), 0) << testVariant_ << " is not built";
    ASSERT_FALSE(temp_.path().empty());
    dir_ = temp_.path();
  }
  TempDir temp_{"editors-stress"};
  std::string program_, testVariant_, dir_;
};

TEST_F(SaveStressTest, KilledAndConcurrentSavesLeaveOneSavesPair) {
  const char* env = std::getenv("EDITORS_STRESS_ROUNDS");
  const int rounds = env != nullptr ? std::atoi(env) : 30;
  const int records = env != nullptr ? 3000 : 600;
  WriteBytes(dir_ + "/a.ini", Missiles("alpha", records));
  WriteBytes(dir_ + "/b.ini", Missiles("bravo", records));
  fs::create_directories(dir_ + "/out");
  // The pairs a whole save of each input gives, and how long one takes.
  struct Pair {
    std::string ini, dat;
  } pairs[2];
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < 2; ++i) {
    const std::string input = i == 0 ? "a.ini" : "b.ini";
    ASSERT_EQ(Wait(Start(program_, {"--convert", input, "out/w.ini"}, dir_)), 0);
    pairs[i] = Pair{ReadBytes(dir_ + "/out/w.ini"), ReadBytes(dir_ + "/out/w.dat")};
  }
  const auto whole = (std::chrono::steady_clock::now() - started) / 2;
  ASSERT_NE(pairs[0].dat, pairs[1].dat);

  std::mt19937 rng(2024);
  int killed = 0, crashed = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    const int first = static_cast<int>(rng() % 2);
    if (round % 3 == 1) {
      // Cut short at each of the save's steps in turn (the later numbers run it whole).
      const int at = 1 + (round / 3) % 10;
      crashed += Wait(Start(testVariant_, {"--convert", first == 0 ? "a.ini" : "b.ini", "out/w.ini"}, dir_, at)) ==
                 PLAT_CRASH_STATUS;
    } else if (round % 3 == 2) {
      // Two writers at once: each waits for the other; both finish.
      const pid_t one = Start(program_, {"--convert", first == 0 ? "a.ini" : "b.ini", "out/w.ini"}, dir_);
      const pid_t two = Start(program_, {"--convert", first == 0 ? "b.ini" : "a.ini", "out/w.ini"}, dir_);
      EXPECT_EQ(Wait(one), 0);
      EXPECT_EQ(Wait(two), 0);
    } else {
      // One writer, killed at a random moment of its run.
      const pid_t pid = Start(program_, {"--convert", first == 0 ? "a.ini" : "b.ini", "out/w.ini"}, dir_);
      const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(whole) * (rng() % 1200) / 1000;
      std::this_thread::sleep_for(delay);
      killed += kill(pid, SIGKILL) == 0;
      Wait(pid);
    }
    // The next open finds one save's pair.
    RecoverInterruptedSave((dir_ + "/out/w.ini").c_str());
    const std::string ini = ReadBytes(dir_ + "/out/w.ini"), dat = ReadBytes(dir_ + "/out/w.dat");
    const bool whole0 = ini == pairs[0].ini && dat == pairs[0].dat;
    const bool whole1 = ini == pairs[1].ini && dat == pairs[1].dat;
    EXPECT_TRUE(whole0 || whole1) << "a mixed pair after round " << round;
  }
  EXPECT_GT(killed, 0);
  EXPECT_GT(crashed, 0);
  // The next save clears what the killed saves left.
  ASSERT_EQ(Wait(Start(program_, {"--convert", "a.ini", "out/w.ini"}, dir_)), 0);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ + "/out")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"w.dat", "w.ini"}));
}

// A conversion in place (--convert w.ini writes w.dat from w.ini) raced by a
// save of the same document (--convert b.ini w.ini writes both files): the
// conversion holds the document's lock from its read to its write, so after
// both the pair is wholly one save's.
TEST_F(SaveStressTest, AConversionInPlaceAndASaveOfTheDocumentNeverMix) {
  const char* env = std::getenv("EDITORS_STRESS_ROUNDS");
  const int rounds = env != nullptr ? std::atoi(env) : 12;
  WriteBytes(dir_ + "/a.ini", Missiles("alpha", 600));
  WriteBytes(dir_ + "/b.ini", Missiles("bravo", 600));
  struct Pair {
    std::string ini, dat;
  } pairs[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Wait(Start(program_, {"--convert", i == 0 ? "a.ini" : "b.ini", "w.ini"}, dir_)), 0);
    pairs[i] = Pair{ReadBytes(dir_ + "/w.ini"), ReadBytes(dir_ + "/w.dat")};
  }
  std::mt19937 rng(7);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    WriteBytes(dir_ + "/w.ini", pairs[0].ini);
    WriteBytes(dir_ + "/w.dat", pairs[0].dat);
    const bool convertFirst = rng() % 2 == 0;
    const pid_t one = Start(program_, convertFirst ? std::vector<std::string>{"--convert", "w.ini"}
                                                   : std::vector<std::string>{"--convert", "b.ini", "w.ini"}, dir_);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    const pid_t two = Start(program_, convertFirst ? std::vector<std::string>{"--convert", "b.ini", "w.ini"}
                                                   : std::vector<std::string>{"--convert", "w.ini"}, dir_);
    EXPECT_EQ(Wait(one), 0);
    EXPECT_EQ(Wait(two), 0);
    const std::string ini = ReadBytes(dir_ + "/w.ini"), dat = ReadBytes(dir_ + "/w.dat");
    const bool whole0 = ini == pairs[0].ini && dat == pairs[0].dat;
    const bool whole1 = ini == pairs[1].ini && dat == pairs[1].dat;
    EXPECT_TRUE(whole0 || whole1) << "a mixed pair";
  }
}

// A variable left in a user's environment never crashes a save of the
// shipped program; the test variant is cut short by it.
TEST_F(SaveStressTest, OnlyTheTestVariantActsOnTheCrashVariable) {
  WriteBytes(dir_ + "/w.ini", Missiles("alpha", 3));
  EXPECT_EQ(Wait(Start(program_, {"--convert", "w.ini"}, dir_, 1)), 0);
  EXPECT_GT(ReadBytes(dir_ + "/w.dat").size(), 4u);  // the count and three records
  std::remove((dir_ + "/w.dat").c_str());
  EXPECT_EQ(Wait(Start(testVariant_, {"--convert", "w.ini"}, dir_, 1)), PLAT_CRASH_STATUS);
  EXPECT_FALSE(Exists(dir_ + "/w.dat"));
}

}  // namespace
