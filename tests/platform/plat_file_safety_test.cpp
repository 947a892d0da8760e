// The calls the safe reading and saving of documents rely on: opening only
// regular files, exact names that are never followed through a link, one
// directory scan per folder while names are cached, bounded waits for a
// file lock, directory sync and the crash points.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "platform/plat_file.h"
#include "platform/testing/plat_faults.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PlatRegularOpenTest, OpensRegularFilesAndLinksToThemOnly) {
  TempDir dir;
  TempDir::Write(dir / "plain.ini", "x");
  ASSERT_EQ(::symlink((dir / "plain.ini").c_str(), (dir / "link.ini").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.ini").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.ini").c_str()), 0);
  ASSERT_EQ(::mkdir((dir / "folder.ini").c_str(), 0700), 0);

  for (const char* name : {"plain.ini", "LINK.INI"}) {
    const int fd = platOpen((dir / name).c_str(), PLAT_OPEN_READ_REGULAR);
    EXPECT_GE(fd, 0) << name;
    char c = 0;
    EXPECT_EQ(platRead(fd, &c, 1), 1) << name;  // reads as usual, not in non-blocking mode
    EXPECT_EQ(c, 'x');
    platClose(fd);
  }
  // A FIFO without a writer would block a plain open forever.
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : {"pipe.ini", "zero.ini", "folder.ini"}) {
    errno = 0;
    EXPECT_EQ(platOpen((dir / name).c_str(), PLAT_OPEN_READ_REGULAR), -1) << name;
    EXPECT_EQ(errno, ENODEV) << name;
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  errno = 0;
  EXPECT_EQ(platOpen((dir / "missing.ini").c_str(), PLAT_OPEN_READ_REGULAR), -1);
  EXPECT_EQ(errno, ENOENT);
}

// The opens a lock file and a journal use, and the exact renames and
// removals of a recovery: exactly the name given, never through a link,
// never waiting on a FIFO, never emptying what is there.
TEST(PlatExactNamesTest, NeverThroughALinkNorAnotherLetterCase) {
  TempDir dir;
  TempDir::Write(dir / "kept", "kept");
  TempDir::Write(dir / "outside", "outside");
  ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "made").c_str(), (dir / "dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  TempDir::Write(dir / "UPPER", "upper");
  const struct {
    const char* name;
    PlatOpenMode mode;
    int error;  // 0: opens
  } cases[] = {
      {"kept", PLAT_OPEN_LOCK, 0},           {"link", PLAT_OPEN_LOCK, ELOOP},
      {"dangling", PLAT_OPEN_LOCK, ELOOP},   {"pipe", PLAT_OPEN_LOCK, ENODEV},
      {"link", PLAT_OPEN_READ_NO_LINK, ELOOP}, {"pipe", PLAT_OPEN_READ_NO_LINK, ENODEV},
      {"upper", PLAT_OPEN_READ_NO_LINK, ENOENT}, {"kept", PLAT_OPEN_CREATE_NEW, EEXIST},
      {"dangling", PLAT_OPEN_CREATE_NEW, EEXIST},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    errno = 0;
    const int fd = platOpen((dir / c.name).c_str(), c.mode);
    if (c.error == 0) {
      EXPECT_GE(fd, 0);
      platClose(fd);
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(errno, c.error);
    }
  }
  EXPECT_EQ(TempDir::Read(dir / "kept"), "kept");  // a lock file is never truncated
  EXPECT_EQ(TempDir::Read(dir / "outside"), "outside");
  EXPECT_FALSE(Exists(dir / "made"));
  EXPECT_EQ(platUnlinkExactly((dir / "upper").c_str()), -1);
  EXPECT_EQ(platRenameExactly((dir / "upper").c_str(), (dir / "x").c_str()), -1);
  EXPECT_EQ(platRenameExactly((dir / "kept").c_str(), (dir / "upper").c_str()), 0);
  EXPECT_EQ(TempDir::Read(dir / "UPPER"), "upper");
  EXPECT_EQ(platUnlinkExactly((dir / "link").c_str()), 0);  // the link itself
  EXPECT_EQ(TempDir::Read(dir / "outside"), "outside");
}

TEST(PlatNameCacheTest, ScansEachFolderOnceWhileNamesAreCached) {
  TempDir dir;
  for (int i = 0; i < 50; ++i) TempDir::Write(dir / ("File" + std::to_string(i) + ".ini"), "f");
  TempDir::Write(dir / "Data.INI", "upper");
  TempDir::Write(dir / "data.Ini", "mixed");
  std::string resolved;
  {
    PlatNameCacheScope cache;
    const long before = platNameCacheScans();
    for (int i = 0; i < 1000; ++i) {
      EXPECT_EQ(platOpen((dir / ("missing" + std::to_string(i) + ".ini")).c_str(), PLAT_OPEN_READ), -1);
    }
    EXPECT_EQ(platNameCacheScans() - before, 1);
    // The cached folder still gives what a scan gives: the smallest match.
    ASSERT_TRUE(platResolveExisting((dir / "DATA.ini").c_str(), &resolved));
    EXPECT_EQ(resolved, dir / "Data.INI");
    ASSERT_TRUE(platResolveExisting((dir / "file7.INI").c_str(), &resolved));
    EXPECT_EQ(resolved, dir / "File7.ini");
    EXPECT_EQ(platNameCacheScans() - before, 1);
  }
  // Outside the scope a folder is read afresh, so a new file is found.
  TempDir::Write(dir / "Later.ini", "l");
  ASSERT_TRUE(platResolveExisting((dir / "LATER.INI").c_str(), &resolved));
  EXPECT_EQ(resolved, dir / "Later.ini");
}

TEST(PlatLockTest, SecondLockWaitsItsTimeThenFailsAndGetsTheLockOnceFree) {
  TempDir dir;
  const std::string name = dir / "doc.lock";
  const int first = platOpen(name.c_str(), PLAT_OPEN_CREATE_WRITE);
  const int second = platOpen(name.c_str(), PLAT_OPEN_READ);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  ASSERT_EQ(platLockFile(first, 0), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platLockFile(second, 300), -1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  platUnlockFile(first);
  EXPECT_EQ(platLockFile(second, 300), 0);
  platClose(first);
  platClose(second);
}

TEST(PlatSyncTest, SyncsAnExistingFolderOnly) {
  TempDir dir;
  EXPECT_EQ(platSyncDirectory(dir.path().c_str()), 0);
  EXPECT_EQ(platSyncDirectory((dir / "none").c_str()), -1);
}

TEST(PlatCrashPointTest, TheChosenCrashPointEndsTheProcessAtOnce) {
  const pid_t pid = fork();
  if (pid == 0) {
    platFaultCrashAt(3);
    platCrashPoint();
    platCrashPoint();
    ::write(1, "", 0);
    platCrashPoint();
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), PLAT_CRASH_STATUS);
  // Unarmed, crash points do nothing.
  platCrashPoint();
}

}  // namespace
