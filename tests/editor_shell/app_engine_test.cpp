// Engine bring-up and shutdown, the application state and the shell's
// utilities, on the headless window manager.
#include "editor_shell/app_engine.h"
#include "editor_shell/app_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor_shell/app_instance.h"
#include "editor_shell/application_state.h"
#include "engine/files/file_manager.h"
#include "engine/kernel/debug_system.h"
#include "engine/kernel/dll_manager.h"
#include "engine/kernel/engine_globals.h"
#include "engine/kernel/interface_manager.h"
#include "engine/kernel/mem_alloc.h"
#include "engine/kernel/memory_manager.h"
#include "engine/kernel/random_table.h"
#include "tests/engine/kernel/trace_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// The names in the order of the trace lines that carry them.
std::vector<std::string> NamesIn(const std::vector<std::string>& lines, const std::string& before,
                                 const std::string& after) {
  // Keeps each line that starts with `before`, ends with `after` and is longer than both together,
  // so a line with nothing between them is skipped, and returns the part between them. For example
  // "Interface DBG successfully registered." with before "Interface " and after " successfully
  // registered." gives "DBG".
  std::vector<std::string> names;
  for (const std::string& l : lines) {
    if (l.rfind(before, 0) == 0 && l.size() > before.size() + after.size() &&
        l.compare(l.size() - after.size(), after.size(), after) == 0) {
      names.push_back(l.substr(before.size(), l.size() - before.size() - after.size()));
    }
  }
  return names;
}

class AppEngineTest : public ::testing::Test {
 protected:
  // Resets the headless window manager before and after every test, so windows, boxes, cursor
  // counts and queued messages left by one test are not seen by the next.
  void SetUp() override { platHeadlessWindowManager().Reset(); }
  void TearDown() override { platHeadlessWindowManager().Reset(); }
  // Collects the trace lines written while the test runs; the tests read them with Lines, Has and
  // Count and drop them with Clear.
  TraceCapture trace_;
};

TEST_F(AppEngineTest, BringUpRegistersInOrderAndFetchesTheServices) {
  ASSERT_EQ(appStartEngine(), 1);
  const auto lines = trace_.Lines();
  // The first three trace lines fix the bring-up order: debug system, then memory manager, then
  // interface manager, before any interface is registered.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Debug System initialized...");
  EXPECT_EQ(lines[1], "Memory Manager initialized...");
  EXPECT_EQ(lines[2], "Interface Manager initialized...");
  // The eight interfaces must register in exactly this order; the shutdown test expects the
  // reverse.
  EXPECT_EQ(NamesIn(lines, "Interface ", " successfully registered."),
            (std::vector<std::string>{"DBG", "MEM", "DLL", "FMG", "RND", "CLK", "OPT", "APP"}));
  EXPECT_TRUE(trace_.Has("FileManager initialized..."));
  EXPECT_TRUE(trace_.Has("Debug System interface registered..."));
  EXPECT_TRUE(trace_.Has("Memory Manager interface registered..."));
  EXPECT_TRUE(trace_.Has("DLL Library Manager initialized..."));
  EXPECT_TRUE(trace_.Has("Clock with period 1 initialized (1,1000000)."));

  EXPECT_EQ(g_pDebugSystem, dbgGetDebugSystem());
  EXPECT_EQ(g_pMemoryManager, memGetMemoryManager());
  EXPECT_NE(g_pInterfaceManager, nullptr);
  EXPECT_EQ(g_pDllManager, dlmGetManager());
  EXPECT_EQ(g_pRandom, rndGetRandomTable());
  EXPECT_EQ(g_pFileManager, fmgGetFileManager());
  EXPECT_EQ(g_bDebugSystemUp, 1);
  EXPECT_EQ(g_bMemoryManagerUp, 1);
  EXPECT_EQ(g_pRandom->GetSeed(), 1);
  // The log is constructed closed and off.
  EXPECT_EQ(g_pDebugSystem->IsEnabled(), 0);
  EXPECT_EQ(g_pDebugSystem->Level(), DBG_OFF);
  // Stopped here so that the next test's SetUp starts with no engine up.
  appStopEngine();
}

TEST_F(AppEngineTest, ShutdownEmptiesTheRegistryWithNoReferenceReported) {
  ASSERT_EQ(appStartEngine(), 1);
  // The index where shutdown's lines begin; `lines` below holds only what appStopEngine wrote.
  const size_t fromBringUp = trace_.Lines().size();
  appStopEngine();
  auto all = trace_.Lines();
  std::vector<std::string> lines(all.begin() + static_cast<long>(fromBringUp), all.end());
  EXPECT_EQ(NamesIn(lines, "Interface ", " successfully unregistered."),
            (std::vector<std::string>{"APP", "OPT", "CLK", "RND", "FMG", "DLL", "MEM", "DBG"}));
  EXPECT_TRUE(trace_.Has("File Manager deinitialized..."));
  // Every name registered is unregistered, nothing was still referenced.
  auto registered = NamesIn(all, "Interface ", " successfully registered.");
  auto unregistered = NamesIn(all, "Interface ", " successfully unregistered.");
  std::sort(registered.begin(), registered.end());
  std::sort(unregistered.begin(), unregistered.end());
  // Compared sorted, so each name must be unregistered as many times as it was registered,
  // whatever the order.
  EXPECT_EQ(registered, unregistered);
  // None of these words may appear in shutdown's lines; they would mark an interface still
  // referenced or a step that failed.
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("reference count"), std::string::npos) << l;
    EXPECT_EQ(l.find("non-zero"), std::string::npos) << l;
    EXPECT_EQ(l.find("Unable"), std::string::npos) << l;
  }
  ASSERT_GE(lines.size(), 2u);
  // The interface manager goes second to last and the debug system last, after every other
  // shutdown line.
  EXPECT_EQ(lines[lines.size() - 2], "Interface Manager deinitialized...");
  EXPECT_EQ(lines.back(), "Debug System deinitialized...");
  EXPECT_TRUE(trace_.Has("Clock with period 1 stopped..."));
  EXPECT_TRUE(trace_.Has("DLL Library Manager deinitialized..."));
  EXPECT_TRUE(trace_.Has("Memory Manager interface unregistered..."));
  EXPECT_TRUE(trace_.Has("Debug System interface unregistered..."));

  EXPECT_EQ(g_pMemoryManager, nullptr);
  EXPECT_EQ(g_pDebugSystem, nullptr);
  EXPECT_EQ(g_pInterfaceManager, nullptr);
  EXPECT_EQ(g_pDllManager, nullptr);
  EXPECT_EQ(g_pRandom, nullptr);
  EXPECT_EQ(g_pFileManager, nullptr);
  EXPECT_EQ(g_bMemoryManagerUp, 0);
  EXPECT_EQ(g_bDebugSystemUp, 0);
  // An allocation afterwards is served by the C runtime.
  size_t before = memFallbackBlockCount();
  EXPECT_NE(engAlloc(24), nullptr);
  EXPECT_EQ(memFallbackBlockCount(), before + 1);
}

TEST_F(AppEngineTest, EngineComesUpAgainAfterShutdown) {
  ASSERT_EQ(appStartEngine(), 1);
  appStopEngine();
  // Cleared so the count below sees only the second bring-up, which must register all eight
  // interfaces again.
  trace_.Clear();
  ASSERT_EQ(appStartEngine(), 1);
  EXPECT_EQ(NamesIn(trace_.Lines(), "Interface ", " successfully registered.").size(), 8u);
  appStopEngine();
  EXPECT_EQ(g_pMemoryManager, nullptr);
}

TEST_F(AppEngineTest, ShutdownFreesEveryExtensionLibrary) {
  ASSERT_EQ(appStartEngine(), 1);
  TempDir dir;
  // The built test extension is copied under the name testext.DLL into a temporary directory, and
  // the manager is pointed there before loading by the bare name.
  std::filesystem::copy_file(TESTEXT_PATH, dir / "testext.DLL");
  g_pDllManager->SetLibraryPath(dir.path().c_str());
  ASSERT_EQ(g_pDllManager->LoadDll("testext"), 1);
  // Loaded twice, yet shutdown must free it and unregister EXT without reporting a leftover
  // reference count.
  ASSERT_EQ(g_pDllManager->LoadDll("testext"), 1);  // use counts are not consulted
  appStopEngine();
  EXPECT_TRUE(trace_.Has("Freeing DLL library testext."));
  EXPECT_TRUE(trace_.Has("Interface EXT successfully unregistered."));
  EXPECT_EQ(trace_.Count("...Interface EXT has reference count of 0."), 0);
}

TEST_F(AppEngineTest, InitInstanceRunsTheMainWindowBetweenBringUpAndShutdown) {
  // A main window that records itself while it runs, as the list windows do.
  struct CountingWindow : AppMainWindow {
    // Stands in for a list window: it sets g_hMainWnd only while it runs, calls appSetMainWindow
    // so the state records it, and returns cancel.
    int DoModal() override {
      ++runs;
      g_hMainWnd = this;
      appSetMainWindow();
      g_hMainWnd = nullptr;
      return PLAT_IDCANCEL;
    }
    int runs = 0;
  } window;
  // Cleared first, so the check below shows that appInitInstance itself set it to
  // platGetInstance().
  g_hInstance = nullptr;
  EXPECT_EQ(appInitInstance(window), 0);
  EXPECT_EQ(window.runs, 1);
  EXPECT_EQ(g_hInstance, platGetInstance());
  // After appInitInstance returns, the window global is null again and the engine is down, as
  // g_pMemoryManager shows.
  EXPECT_EQ(g_hMainWnd, nullptr);  // the window exists only while it runs
  EXPECT_EQ(g_pMemoryManager, nullptr);
  // Shutdown cleared the handles the window had copied into the state.
  EXPECT_EQ(appGetApplicationState()->GetMainWindow(), nullptr);
  EXPECT_EQ(appGetApplicationState()->GetInstance(), nullptr);
  EXPECT_TRUE(trace_.Has("Interface APP successfully unregistered."));
}

// A main window that checks, while it runs, what the shell has set up.
class ProbeWindow : public AppMainWindow {
 public:
  // The checks run inside DoModal and are kept in fields, because by the time appInitInstance
  // returns the engine has been stopped.
  int DoModal() override {
    g_hMainWnd = this;
    appSetMainWindow();
    ApplicationState* app = appGetApplicationState();
    sawWindow = app->GetMainWindow() == this;
    sawInstance = app->GetInstance() == platGetInstance();
    engineUp = g_pMemoryManager != nullptr && g_pInterfaceManager != nullptr;
    g_hMainWnd = nullptr;
    return PLAT_IDOK;
  }
  bool sawWindow = false;
  bool sawInstance = false;
  bool engineUp = false;
};

TEST_F(AppEngineTest, MainWindowFindsTheEngineUpAndItsHandlesRecorded) {
  ProbeWindow window;
  appInitInstance(window);
  EXPECT_TRUE(window.sawWindow);
  EXPECT_TRUE(window.sawInstance);
  EXPECT_TRUE(window.engineUp);
}

// ---- ApplicationState ----

class ApplicationStateTest : public AppEngineTest {
 protected:
  // Every test here starts with the engine up and with the address of window_ recorded as the main
  // window.
  void SetUp() override {
    AppEngineTest::SetUp();
    ASSERT_EQ(appStartEngine(), 1);
    app_ = appGetApplicationState();
    app_->SetMainWindow(&window_);
  }
  // Clears the always-maximised flag as well, since the windowed test sets it to 1.
  void TearDown() override {
    appStopEngine();
    appSetShowAlwaysMaximized(0);
    AppEngineTest::TearDown();
  }
  HeadlessWindowManager& wm_ = platHeadlessWindowManager();
  ApplicationState* app_ = nullptr;
  // Only its address matters: it is the key the headless manager uses for this window.
  int window_ = 0;
};

TEST_F(ApplicationStateTest, StartsWithItsInitialFields) {
  ApplicationState* fresh = appGetApplicationState();
  EXPECT_EQ(fresh->IsActive(), 0);
  EXPECT_EQ(fresh->IsWindowed(), 0);
  EXPECT_EQ(fresh->HasAppString(), 0);
  EXPECT_EQ(fresh->GetInstance(), nullptr);
  EXPECT_EQ(std::filesystem::path(fresh->GetStartDirectory()), std::filesystem::current_path());
  void* p = nullptr;
  // The application state is also reachable through the interface manager as "APP"; the reference
  // taken here is released before TearDown stops the engine.
  ASSERT_EQ(g_pInterfaceManager->GetInterface("APP", &p), 1);
  EXPECT_EQ(p, fresh);
  g_pInterfaceManager->ReleaseInterface("APP", &p);
}

TEST_F(ApplicationStateTest, ActivatingShowsTheWindowAndHidesTheCursor) {
  // Not windowed, so activating shows the window maximised, gives it focus and activation, and
  // hides the cursor once, to a count of -1. A second SetActive(1) changes nothing; SetActive(0)
  // minimises, brings the count back to 0 and restores the default cursor.
  app_->SetActive(1);
  EXPECT_EQ(app_->IsActive(), 1);
  auto w = wm_.Window(&window_);
  EXPECT_EQ(w.showCommand, PLAT_SW_SHOWMAXIMIZED);  // not windowed
  EXPECT_TRUE(w.updated);
  EXPECT_EQ(wm_.Focus(), &window_);
  EXPECT_EQ(wm_.ActiveWindow(), &window_);
  EXPECT_EQ(wm_.CursorCount(), -1);
  app_->SetActive(1);  // unchanged: nothing happens
  EXPECT_EQ(wm_.CursorCount(), -1);
  app_->SetActive(0);
  EXPECT_EQ(wm_.Window(&window_).showCommand, PLAT_SW_MINIMIZE);
  EXPECT_EQ(wm_.CursorCount(), 0);
  EXPECT_EQ(wm_.GetCursor(), platDefaultCursor());  // the saved cursor is back
}

TEST_F(ApplicationStateTest, WindowedShowsNormalExceptInTheGunEditor) {
  // Windowed shows the window normal, unless appSetShowAlwaysMaximized(1) is set, which makes
  // ShowMainWindow maximise it anyway.
  app_->SetWindowed(1);
  EXPECT_EQ(app_->IsWindowed(), 1);
  app_->ShowMainWindow();
  EXPECT_EQ(wm_.Window(&window_).showCommand, PLAT_SW_SHOWNORMAL);
  appSetShowAlwaysMaximized(1);
  app_->ShowMainWindow();
  EXPECT_EQ(wm_.Window(&window_).showCommand, PLAT_SW_SHOWMAXIMIZED);
}

TEST_F(ApplicationStateTest, CursorShowCountRules) {
  // Trace of the count: one hide takes 0 to -1, two direct hides take it to -3, and one
  // ShowMouseCursor(1) brings it to exactly 0. Then two hides from 0 give -2, one step each.
  app_->ShowMouseCursor(0);
  EXPECT_EQ(wm_.CursorCount(), -1);  // from 0 to -1
  wm_.ShowCursor(false);
  wm_.ShowCursor(false);
  EXPECT_EQ(wm_.CursorCount(), -3);
  app_->ShowMouseCursor(1);
  EXPECT_EQ(wm_.CursorCount(), 0);  // exactly 0 after several hides
  app_->ShowMouseCursor(0);
  app_->ShowMouseCursor(0);
  EXPECT_EQ(wm_.CursorCount(), -2);  // each hide lowers at least once
}

TEST_F(ApplicationStateTest, PositionRectangleAndMinimise) {
  // Takes left, top, width and height: the rectangle is right 5 + 640 = 645 and bottom 6 + 480 =
  // 486. The window is also made topmost and shown normal.
  app_->SetMainWindowPos(5, 6, 640, 480);
  PlatRect r;
  app_->GetMainWindowRect(&r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 645);
  EXPECT_EQ(r.bottom, 486);
  EXPECT_TRUE(wm_.Window(&window_).topmost);
  EXPECT_EQ(wm_.Window(&window_).showCommand, PLAT_SW_SHOWNORMAL);
  app_->MinimizeMainWindow();
  EXPECT_EQ(wm_.Window(&window_).showCommand, PLAT_SW_MINIMIZE);
}

TEST_F(ApplicationStateTest, AppStringIsBoundedAndHandlesAreKept) {
  // 3000 characters are kept as 1023. SetMainWindow and SetInstance store whatever pointer they
  // are given, and Reserved17 and Reserved18 leave the main window unchanged.
  std::string huge(3000, 's');
  app_->SetAppString(huge.c_str());
  EXPECT_EQ(app_->HasAppString(), 1);
  EXPECT_EQ(std::strlen(app_->AppString()), 1023u);
  int other = 0;
  app_->SetMainWindow(&other);
  EXPECT_EQ(app_->GetMainWindow(), &other);
  app_->SetInstance(&other);
  EXPECT_EQ(app_->GetInstance(), &other);
  app_->Reserved17();
  app_->Reserved18();
  EXPECT_EQ(app_->GetMainWindow(), &other);
}

TEST_F(ApplicationStateTest, BlockingPumpDispatchesUntilQuitAndReturnsZero) {
  // Inactive, the pump blocks: it dispatches the main window's message, then the quit posted 20 ms
  // later by the thread, and returns 0. The message for the other window stays queued.
  int otherWindow = 0;
  wm_.PostMessage({&otherWindow, PLAT_WM_USER + 1, 0, 0});
  wm_.PostMessage({&window_, PLAT_WM_USER, 7, 0});
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    wm_.PostQuitMessage(0);
  });
  EXPECT_EQ(app_->PumpMessages(), 0);
  later.join();
  auto dispatched = wm_.Dispatched();
  ASSERT_EQ(dispatched.size(), 2u);
  EXPECT_EQ(dispatched[0].message, PLAT_WM_USER);
  EXPECT_EQ(dispatched[1].message, PLAT_WM_QUIT);
  // Only the main window's messages were fetched.
  PlatMessage left;
  EXPECT_TRUE(wm_.PeekMessage(&otherWindow, &left));
}

TEST_F(ApplicationStateTest, PollingPumpDrainsTheQueueAndReturnsOne) {
  // Active, the pump only drains: on an empty queue it returns 1 at once, it dispatches what is
  // queued, and after a quit it returns 0.
  app_->SetActive(1);
  EXPECT_EQ(app_->PumpMessages(), 1);  // empty queue: at once
  wm_.PostMessage({&window_, PLAT_WM_USER, 1, 0});
  wm_.PostMessage({&window_, PLAT_WM_USER, 2, 0});
  EXPECT_EQ(app_->PumpMessages(), 1);
  EXPECT_EQ(wm_.Dispatched().size(), 2u);
  wm_.PostQuitMessage(0);
  EXPECT_EQ(app_->PumpMessages(), 0);
}

// ---- warning box and control enabler ----

TEST_F(AppEngineTest, MessageBoxFormatsBoundedAndSkipsEmptyText) {
  // Returns 1 when a box is shown and 0 for empty text, which shows none, so only two boxes are
  // recorded. The 5000-character text is cut to 1023.
  EXPECT_EQ(appMessageBox(nullptr, "ERROR!", "Weapon %s already exists!", "Hammer-1"), 1);
  EXPECT_EQ(appMessageBox(nullptr, "ERROR!", "%s", ""), 0);
  std::string huge(5000, 'w');
  EXPECT_EQ(appMessageBox(nullptr, "ERROR!", "%s", huge.c_str()), 1);
  auto boxes = platHeadlessWindowManager().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Weapon Hammer-1 already exists!");
  EXPECT_EQ(boxes[0].caption, "ERROR!");
  EXPECT_EQ(boxes[0].type, PLAT_MB_OK | PLAT_MB_ICONEXCLAMATION);
  EXPECT_EQ(boxes[1].text.size(), 1023u);
}

TEST_F(AppEngineTest, EnableControlActsOnTheDialogsControl) {
  int dialog = 0;
  // 1005 is just a control id; the headless manager records its enabled state per dialog and id.
  appEnableControl(&dialog, 1005, 0);
  EXPECT_FALSE(platHeadlessWindowManager().IsControlEnabled(&dialog, 1005));
  appEnableControl(&dialog, 1005, 1);
  EXPECT_TRUE(platHeadlessWindowManager().IsControlEnabled(&dialog, 1005));
}

// Reads a pointer to member as two pointer-sized words, as the Itanium C++ ABI lays it out. For a
// virtual function the first word is 1 plus the byte offset of its vtable slot, so with 8-byte
// pointers 9 gives (9 - 1) / 8 = slot 1. An even first word, which marks a non-virtual function,
// gives -1.
template <typename F>
std::ptrdiff_t Slot(F f) {
  struct Rep {
    std::ptrdiff_t ptr;
    std::ptrdiff_t adj;
  } rep;
  static_assert(sizeof(F) == sizeof(Rep));
  std::memcpy(&rep, &f, sizeof rep);
  return (rep.ptr & 1) ? (rep.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)) : -1;
}

TEST(ApplicationStateSlotTest, NineteenSlotsInTableOrder) {
  // slots[i] == i requires all nineteen methods to be virtual and to occupy vtable slots 0 to 18
  // in the listed order, so any virtual added before or among them changes the result.
  const std::ptrdiff_t slots[] = {
      Slot(&ApplicationState::PumpMessages),      Slot(&ApplicationState::IsActive),
      Slot(&ApplicationState::SetActive),         Slot(&ApplicationState::GetStartDirectory),
      Slot(&ApplicationState::SetWindowed),       Slot(&ApplicationState::IsWindowed),
      Slot(&ApplicationState::ShowMainWindow),    Slot(&ApplicationState::SetMainWindowPos),
      Slot(&ApplicationState::GetMainWindowRect), Slot(&ApplicationState::MinimizeMainWindow),
      Slot(&ApplicationState::ShowMouseCursor),   Slot(&ApplicationState::SetAppString),
      Slot(&ApplicationState::HasAppString),      Slot(&ApplicationState::SetMainWindow),
      Slot(&ApplicationState::GetMainWindow),     Slot(&ApplicationState::SetInstance),
      Slot(&ApplicationState::GetInstance),       Slot(&ApplicationState::Reserved17),
      Slot(&ApplicationState::Reserved18),
  };
  for (std::ptrdiff_t i = 0; i < 19; ++i) EXPECT_EQ(slots[i], i);
}

}  // namespace
