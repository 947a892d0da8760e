/*
 * Tests DebugSystem, a log that writes lines of the form "LVL|text" to one file. A line is written
 * only after Enable succeeds and when its level passes the threshold set by SetLevel. ERR and WRN
 * pass a WRN threshold while MSG does not; a TRC threshold lets MSG and TRC through, and DBG_OFF
 * writes nothing. In mode 0 the file stays open between lines, while in mode 1 each line opens,
 * appends and closes it. Each test writes to a file in its own temporary folder.
 */
#include "engine/kernel/debug_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/kernel/engine_globals.h"
#include "tests/engine/kernel/trace_capture.h"
#include "tests/support/temp_dir.h"

namespace {

class DebugSystemTest : public ::testing::Test {
 protected:
  std::string LogFile() { return dir_ / "debug.out"; }
  std::string Content() { return TempDir::Read(LogFile()); }
  TempDir dir_;
};

// Raising the threshold without calling Enable writes nothing and does not even create the file.
TEST_F(DebugSystemTest, StartsOffAndWritesNothing) {
  DebugSystem log(LogFile().c_str());
  EXPECT_EQ(log.Level(), DBG_OFF);
  EXPECT_EQ(log.IsEnabled(), 0);
  EXPECT_EQ(log.Mode(), 0);
  log.SetLevel(DBG_TRC);
  log.Log(DBG_ERR, "not enabled");
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
}

// Levels 4 and -1 lie outside the named ones and are dropped under a WRN threshold. Close flushes
// the stream before the file is read.
TEST_F(DebugSystemTest, ThresholdsDecideWhatIsWritten) {
  DebugSystem log(LogFile().c_str());
  ASSERT_EQ(log.Enable(), 1);
  log.Log(DBG_ERR, "threshold OFF");
  log.SetLevel(DBG_WRN);
  log.Log(DBG_MSG, "below");
  log.Log(DBG_ERR, "error %d", 7);
  log.Log(DBG_WRN, "warn %s", "w");
  log.Log(4, "level four");
  log.Log(-1, "negative");
  log.SetLevel(DBG_TRC);
  log.Log(DBG_TRC, "trace");
  log.SetLevel(DBG_OFF);
  log.Log(DBG_ERR, "off again");
  log.Close();
  EXPECT_EQ(Content(), "ERR|error 7\nWRN|warn w\nTRC|trace\n");
}

// LogTagged takes a va_list, so this helper turns its own variadic arguments into one and ends it
// after the call.
void Tagged(DebugSystem& log, const char* tag, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  log.LogTagged(tag, level, format, args);
  va_end(args);
}

// The tag goes in parentheses after the level prefix. Text passed through "%s" is not formatted
// again, so its percent signs reach the file unchanged.
TEST_F(DebugSystemTest, TaggedLinesAndPercentSignsVerbatim) {
  DebugSystem log(LogFile().c_str());
  log.Enable();
  log.SetLevel(DBG_TRC);
  Tagged(log, "FMG", DBG_MSG, "opened %s", "a.ini");
  log.Log(DBG_MSG, "%s", "100% done %d %s");
  log.Close();
  EXPECT_EQ(Content(), "MSG|(FMG) opened a.ini\nMSG|100% done %d %s\n");
}

// Deleting the file between lines shows that mode 1 opens it anew for each line: afterwards the
// file holds only the second line.
TEST_F(DebugSystemTest, ModeOneOpensWritesAndClosesForEveryLine) {
  DebugSystem log(LogFile().c_str());
  log.SetMode(1);
  ASSERT_EQ(log.Enable(), 1);
  log.SetLevel(DBG_TRC);
  EXPECT_FALSE(log.IsStreamOpen());
  log.Log(DBG_MSG, "one");
  EXPECT_FALSE(log.IsStreamOpen());
  EXPECT_EQ(Content(), "MSG|one\n");
  std::filesystem::remove(LogFile());  // the next line opens the file again
  log.Log(DBG_MSG, "two");
  EXPECT_EQ(Content(), "MSG|two\n");
}

// Enable in mode 0 appends to existing content. Switching to mode 1 closes the open stream, and
// the next line is appended after what is there.
TEST_F(DebugSystemTest, SetModeOneClosesAnOpenStreamAndNextLineAppends) {
  TempDir::Write(LogFile(), "old\n");
  DebugSystem log(LogFile().c_str());
  log.Enable();
  log.SetLevel(DBG_TRC);
  log.Log(DBG_TRC, "kept");
  EXPECT_TRUE(log.IsStreamOpen());
  log.SetMode(1);
  EXPECT_FALSE(log.IsStreamOpen());
  log.Log(DBG_WRN, "appended");
  EXPECT_EQ(Content(), "old\nTRC|kept\nWRN|appended\n");
}

TEST_F(DebugSystemTest, ModeOneWithEmptyNameCreatesNoFile) {
  // The working directory moves into the temporary folder so that any file an empty name might
  // create would show up there. It is restored before the second check.
  std::string saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  {
    DebugSystem log("");
    log.SetMode(1);
    log.Enable();
    log.SetLevel(DBG_TRC);
    log.Log(DBG_ERR, "nowhere");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
  std::filesystem::current_path(saved);
  DebugSystem other("");
  EXPECT_EQ(other.Enable(), 0);  // no file to keep open
}

// A 5000-character message and a 2000-character tag each give one line of 1023 characters
// including its line feed, and the following line still starts on its own.
TEST_F(DebugSystemTest, LongMessagesAreCutAndLinesStayWhole) {
  DebugSystem log(LogFile().c_str());
  log.Enable();
  log.SetLevel(DBG_TRC);
  std::string huge(5000, 'x');
  log.Log(DBG_MSG, "%s", huge.c_str());
  Tagged(log, std::string(2000, 't').c_str(), DBG_MSG, "m");
  log.Log(DBG_MSG, "after");
  log.Close();
  std::string text = Content();
  size_t first = text.find('\n');
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(first + 1, 1023u);  // one line of at most 1023 characters with its line feed
  EXPECT_EQ(text.substr(0, 4), "MSG|");
  size_t second = text.find('\n', first + 1);
  EXPECT_EQ(second - first, 1023u);
  EXPECT_EQ(text.substr(second + 1), "MSG|after\n");
}

// A name longer than PLAT_MAX_PATH is not cut: the stored name is empty, one trace line reports
// it, and Enable fails.
TEST_F(DebugSystemTest, TooLongFileNameIsRefused) {
  TraceCapture trace;
  std::string name = dir_.path() + "/" + std::string(PLAT_MAX_PATH, 'n');
  DebugSystem log(name.c_str());
  EXPECT_STREQ(log.FileName(), "");
  EXPECT_EQ(trace.Lines().size(), 1u);
  EXPECT_EQ(log.Enable(), 0);
}

// dbgInitialize creates the global instance on "debug.out" with threshold DBG_OFF and sets the up
// flag; dbgDeinitialize clears both. Each call traces one line.
TEST(DebugSystemLifecycleTest, InitializeAndDeinitializeSetGlobalsAndTrace) {
  TraceCapture trace;
  dbgInitialize();
  EXPECT_EQ(g_pDebugSystem, dbgGetDebugSystem());
  EXPECT_EQ(g_bDebugSystemUp, 1);
  EXPECT_STREQ(g_pDebugSystem->FileName(), "debug.out");
  EXPECT_EQ(g_pDebugSystem->Level(), DBG_OFF);
  dbgDeinitialize();
  EXPECT_EQ(g_pDebugSystem, nullptr);
  EXPECT_EQ(g_bDebugSystemUp, 0);
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"Debug System initialized...",
                                                     "Debug System deinitialized..."}));
}

}  // namespace
