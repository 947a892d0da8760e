/*
 * Tests DllLibraryManager, which loads extension libraries by name from a library folder, keeps
 * one entry per name with a use count, and runs each library's init and exit entry points. The
 * test extension's init registers interface "EXT" with the interface manager, and its exit
 * unregisters it. The fixture starts the memory, interface and library managers in that order,
 * stops them in reverse, copies the built extension into "Ext Libs" as testext.DLL, and clears the
 * trace. FreeDll unloads a library only when its use count reaches zero. Neither FreeDll nor
 * FreeAllDlls unloads a library while an interface owned by its module is still referenced.
 */
#include "engine/kernel/dll_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/kernel/interface_manager.h"
#include "engine/kernel/memory_manager.h"
#include "tests/engine/kernel/trace_capture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a library folder with a copy of the test extension, which
// registers "EXT" (owner tag: its module) on load and unregisters it on unload.
class DllManagerTest : public ::testing::Test {
 protected:
  // dlmInitialize registers a "DLL" interface, as the lifecycle test shows, so the interface
  // manager must exist before it.
  void SetUp() override {
    memInitialize();
    ifm_ = ifmInitialize();
    dlmInitialize(ifm_);
    fs::create_directories(dir_ / "Ext Libs");
    // The file name testext.DLL differs in case from "TESTEXT", which one test loads through the
    // case-insensitive fallback.
    fs::copy_file(TESTEXT_PATH, dir_ / "Ext Libs/testext.DLL");
    dlm_->SetLibraryPath((dir_.path() + "\\Ext Libs").c_str());
    // Setup traces from the initializers and SetLibraryPath are dropped, so Has, Count and Lines
    // see only the test's own output.
    trace_.Clear();
  }
  void TearDown() override {
    dlmDeinitialize(ifm_);
    ifmDeinitialize();
    memDeinitialize();
  }
  TempDir dir_;
  TraceCapture trace_;
  IInterfaceManager* ifm_ = nullptr;
  // Taken when the fixture is built, before SetUp calls dlmInitialize, and used unchanged for the
  // whole test.
  DllLibraryManager* dlm_ = dlmGetManager();
};

// A second load of the same name raises the use count without running init again. The first free
// only lowers the count. The second runs exit, which unregisters EXT, and removes the entry. A
// third free finds nothing to free.
TEST_F(DllManagerTest, LoadCallsInitDllOnceAndCountsUses) {
  ASSERT_EQ(dlm_->LoadDll("testext"), 1) << platLibraryError();
  EXPECT_TRUE(trace_.Has("Interface EXT successfully registered."));
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  EXPECT_TRUE(trace_.Has("...DLL library testext already loaded (2)."));
  EXPECT_EQ(trace_.Count("Interface EXT successfully registered."), 1);
  EXPECT_EQ(dlm_->LibraryCount(), 1);
  EXPECT_EQ(dlm_->UseCount("testext"), 2);

  EXPECT_EQ(dlm_->FreeDll("testext"), 1);
  EXPECT_TRUE(trace_.Has("...DLL library testext still in use (1)."));
  EXPECT_FALSE(trace_.Has("Interface EXT successfully unregistered."));
  EXPECT_EQ(dlm_->FreeDll("testext"), 1);
  EXPECT_TRUE(trace_.Has("Interface EXT successfully unregistered."));  // ExitDLL ran
  EXPECT_EQ(dlm_->LibraryCount(), 0);
  EXPECT_EQ(dlm_->FreeDll("testext"), 0);
  EXPECT_TRUE(trace_.Has("...unable to free DLL library testext."));
}

// The extension's interface object is an int holding 42. dlmOwnerTag turns the module handle into
// the owner tag the interface was registered under, and the owner counts as referenced only while
// the interface is held.
TEST_F(DllManagerTest, InitDllRegistersWithTheModuleAsPointerSizedOwnerTag) {
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  PlatModule module = dlm_->Module("testext");
  ASSERT_NE(module, nullptr);
  void* ext = nullptr;
  ASSERT_EQ(ifm_->GetInterface("EXT", &ext), 1);
  EXPECT_EQ(*static_cast<int*>(ext), 42);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(dlmOwnerTag(module)), 0);
  ifm_->ReleaseInterface("EXT", &ext);
  EXPECT_EQ(ifm_->IsOwnerUnreferenced(dlmOwnerTag(module)), 1);
}

// While EXT is held, FreeDll fails but still drops the use count to 0 and keeps the entry, and
// FreeAllDlls skips it. Once EXT is released, FreeAllDlls unloads it, tracing the free before
// exit's unregister line. FreeAllDlls returns 0 in both cases.
TEST_F(DllManagerTest, ReferencedLibraryStaysUntilReleasedThenFreeAllUnloadsIt) {
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  void* ext = nullptr;
  ASSERT_EQ(ifm_->GetInterface("EXT", &ext), 1);
  EXPECT_EQ(dlm_->FreeDll("testext"), 0);
  EXPECT_TRUE(trace_.Has("...unable to free DLL library testext."));
  EXPECT_EQ(dlm_->LibraryCount(), 1);
  EXPECT_EQ(dlm_->UseCount("testext"), 0);
  EXPECT_EQ(dlm_->FreeAllDlls(), 0);  // still referenced: stays
  EXPECT_EQ(dlm_->LibraryCount(), 1);
  ifm_->ReleaseInterface("EXT", &ext);
  trace_.Clear();
  EXPECT_EQ(dlm_->FreeAllDlls(), 0);
  EXPECT_EQ(dlm_->LibraryCount(), 0);
  EXPECT_EQ(trace_.Lines(), (std::vector<std::string>{"Freeing DLL library testext.",
                                                      "Interface EXT successfully unregistered."}));
}

// Entry names match case-sensitively, so "TestExt" is unknown (-1), yet both entries hold the same
// module. Freeing one entry leaves the other's count at 1.
TEST_F(DllManagerTest, NamesDifferingInCaseAreTwoEntriesOfOneFile) {
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  ASSERT_EQ(dlm_->LoadDll("TESTEXT"), 1);  // found by the case-insensitive fallback
  EXPECT_EQ(dlm_->LibraryCount(), 2);
  EXPECT_EQ(dlm_->UseCount("testext"), 1);
  EXPECT_EQ(dlm_->UseCount("TESTEXT"), 1);
  EXPECT_EQ(dlm_->UseCount("TestExt"), -1);
  // The system's loader hands out one handle per file.
  EXPECT_EQ(dlm_->Module("testext"), dlm_->Module("TESTEXT"));
  EXPECT_EQ(dlm_->FreeDll("TESTEXT"), 1);
  EXPECT_EQ(dlm_->LibraryCount(), 1);
  EXPECT_EQ(dlm_->UseCount("testext"), 1);
}

// Three loads under two names: FreeAllDlls removes both entries even though one has a use count of
// 2, and traces each name as it was given.
TEST_F(DllManagerTest, FreeAllIgnoresUseCountsAndWalksEveryEntry) {
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  ASSERT_EQ(dlm_->LoadDll("testext"), 1);
  ASSERT_EQ(dlm_->LoadDll("TestExt.DLL"), 1);
  trace_.Clear();
  EXPECT_EQ(dlm_->FreeAllDlls(), 0);
  EXPECT_EQ(dlm_->LibraryCount(), 0);
  EXPECT_TRUE(trace_.Has("Freeing DLL library testext."));
  EXPECT_TRUE(trace_.Has("Freeing DLL library TestExt.DLL."));
}

// A failed load traces two lines and leaves the heap's block count unchanged. An empty name can be
// neither loaded nor freed.
TEST_F(DllManagerTest, MissingLibraryLeavesNothingBehind) {
  const size_t blocks = platHeapBlockCount(memGetMemoryManager()->Heap());
  EXPECT_EQ(dlm_->LoadDll("absent"), 0);
  EXPECT_EQ(trace_.Lines(), (std::vector<std::string>{"Loading DLL library absent...",
                                                      "...unable to load DLL library absent!"}));
  EXPECT_EQ(dlm_->LibraryCount(), 0);
  EXPECT_EQ(dlm_->LoadDll(""), 0);
  EXPECT_EQ(dlm_->FreeDll(""), 0);
  EXPECT_EQ(platHeapBlockCount(memGetMemoryManager()->Heap()), blocks);
}

// An empty or null path falls back to ".\\" and is traced. A path of PLAT_MAX_PATH characters is
// refused and the previous path is kept, so loading still works.
TEST_F(DllManagerTest, LibraryPathRules) {
  dlm_->SetLibraryPath("");
  EXPECT_STREQ(dlm_->GetLibraryPath(), ".\\");
  EXPECT_TRUE(trace_.Has("DLL library path set to .\\."));
  dlm_->SetLibraryPath(nullptr);
  EXPECT_STREQ(dlm_->GetLibraryPath(), ".\\");
  dlm_->SetLibraryPath((dir_ / "Ext Libs").c_str());
  EXPECT_STREQ(dlm_->GetLibraryPath(), (dir_ / "Ext Libs").c_str());
  // A path that does not fit is refused, never cut.
  std::string tooLong(PLAT_MAX_PATH, 'p');
  dlm_->SetLibraryPath(tooLong.c_str());
  EXPECT_STREQ(dlm_->GetLibraryPath(), (dir_ / "Ext Libs").c_str());
  EXPECT_EQ(dlm_->LoadDll("testext"), 1);
}

TEST_F(DllManagerTest, LibraryFromTheWorkingDirectoryByDefault) {
  // The default ".\\" path is resolved against the working directory, which is restored after the
  // load.
  std::string saved = fs::current_path();
  fs::current_path(dir_ / "Ext Libs");
  dlm_->SetLibraryPath("");
  EXPECT_EQ(dlm_->LoadDll("testext"), 1);
  fs::current_path(saved);
}

// Folders of 200 characters are nested until the path is within 100 characters of PLAT_MAX_PATH.
// Adding a separator and a 150-character name then cannot fit, so the load is refused with two
// trace lines.
TEST_F(DllManagerTest, NameWhosePathDoesNotFitIsRefused) {
  std::string deep = dir_.path();
  while (deep.size() < PLAT_MAX_PATH - 100) {
    deep += "/" + std::string(200, 'd');
    fs::create_directory(deep);
  }
  dlm_->SetLibraryPath(deep.c_str());
  std::string name(150, 'n');
  EXPECT_EQ(dlm_->LoadDll(name.c_str()), 0);
  EXPECT_TRUE(trace_.Has("...file name of DLL library " + name + " is too long!"));
  EXPECT_TRUE(trace_.Has("...unable to load DLL library " + name + "!"));
}

// The trace shows the order of events. dlmInitialize registers "DLL" before its own line, and
// dlmDeinitialize unregisters it after its own line. memDeinitialize adds no line.
TEST(DllLifecycleTest, InitializeRegistersAndDeinitializeFreesAndUnregisters) {
  TraceCapture trace;
  memInitialize();
  IInterfaceManager* ifm = ifmInitialize();
  EXPECT_EQ(dlmInitialize(ifm), 1);
  dlmDeinitialize(ifm);
  ifmDeinitialize();
  memDeinitialize();
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                               "Memory Manager initialized...", "Interface Manager initialized...",
                               "Interface DLL successfully registered.",
                               "DLL Library Manager initialized...",
                               "DLL Library Manager deinitialized...",
                               "Interface DLL successfully unregistered.",
                               "Interface Manager deinitialized..."}));
}

}  // namespace
