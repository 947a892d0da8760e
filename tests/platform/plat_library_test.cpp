/*
 * Loads a test extension library through the platform loader. The library is copied under a
 * mixed-case name and opened by a backslash path spelled in other case. The tests check exported
 * symbol lookup and unloading, and that a failed load returns null with a non-empty error text.
 */
#include "platform/plat_library.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The test extension library built beside the kernel tests.
std::string TestExtension() { return TESTEXT_PATH; }

TEST(PlatLibraryTest, LoadsByBackslashAndCaseInsensitiveName) {
  TempDir dir;
  fs::create_directories(dir / "Ext");
  fs::copy_file(TestExtension(), dir / "Ext/testext.DLL");
  std::string name = dir.path() + "\\ext\\TESTEXT.dll";
  PlatModule m = platLoadLibrary(name.c_str());
  ASSERT_NE(m, nullptr) << platLibraryError();
  EXPECT_NE(platGetProcAddress(m, "InitDLL"), nullptr);
  EXPECT_NE(platGetProcAddress(m, "ExitDLL"), nullptr);
  EXPECT_EQ(platGetProcAddress(m, "NoSuchExport"), nullptr);
  EXPECT_EQ(platDisableThreadLibraryCalls(m), 1);
  EXPECT_EQ(platFreeLibrary(m), 1);
}

TEST(PlatLibraryTest, MissingLibraryFailsWithAReason) {
  TempDir dir;
  EXPECT_EQ(platLoadLibrary((dir / "none.DLL").c_str()), nullptr);
  EXPECT_STRNE(platLibraryError(), "");
  // An empty name and a null module are both refused rather than treated as valid.
  EXPECT_EQ(platLoadLibrary(""), nullptr);
  EXPECT_EQ(platFreeLibrary(nullptr), 0);
}

}  // namespace
