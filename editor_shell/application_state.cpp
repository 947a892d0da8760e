/*
 * Holds the single ApplicationState object and the always-maximised flag, and carries out its
 * operations on the main window, the cursor and the message queue through the platform window
 * manager. Initialize runs at bring-up before the handles are set: it clears them, records the
 * start directory and saves the current cursor, which ShowMouseCursor later restores. SetActive
 * ties activity to the window and the cursor: becoming active shows the window and hides the
 * cursor, and becoming inactive minimises the window and shows the cursor.
 */
#include "editor_shell/application_state.h"

#include "engine/kernel/dbg_trace.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/str_util.h"

namespace {
bool g_alwaysMaximized = false;
}

void appSetShowAlwaysMaximized(int always) { g_alwaysMaximized = always != 0; }

ApplicationState* appGetApplicationState() {
  static ApplicationState state;
  return &state;
}

void ApplicationState::Initialize() {
  active_ = 0;
  windowed_ = 0;
  appStringSet_ = 0;
  mainWindow_ = nullptr;
  instance_ = nullptr;
  if (!fmgGetCurrentDirectory(startDirectory_, sizeof startDirectory_)) {
    dbgTrace("Unable to get the start directory!");
    startDirectory_[0] = '\0';
  }
  savedCursor_ = platWindowManager().GetCursor();
  appString_[0] = '\0';
}

int ApplicationState::PumpMessages() {
  WindowManager& wm = platWindowManager();
  for (;;) {
    PlatMessage msg;
    // Active: PeekMessage drains what is queued without waiting and returns 1 once the queue is
    // empty. Inactive: GetMessage blocks, and a negative result returns 1. 0 means a quit message
    // was dispatched.
    if (active_) {
      if (!wm.PeekMessage(mainWindow_, &msg)) return 1;
    } else if (wm.GetMessage(mainWindow_, &msg) < 0) {
      return 1;
    }
    wm.DispatchMessage(msg);
    if (msg.message == PLAT_WM_QUIT) return 0;
  }
}

int ApplicationState::IsActive() { return active_; }

void ApplicationState::SetActive(int active) {
  if (active == active_) return;
  if (active) {
    ShowMainWindow();
    ShowMouseCursor(0);
  } else {
    MinimizeMainWindow();
    ShowMouseCursor(1);
  }
  active_ = active;
}

const char* ApplicationState::GetStartDirectory() { return startDirectory_; }

void ApplicationState::SetWindowed(int windowed) { windowed_ = windowed; }

int ApplicationState::IsWindowed() { return windowed_; }

void ApplicationState::ShowMainWindow() {
  WindowManager& wm = platWindowManager();
  wm.SetFocus(mainWindow_);
  wm.SetActiveWindow(mainWindow_);
  // The window shows normal only when windowed and the program did not ask for always maximised.
  bool normal = windowed_ && !g_alwaysMaximized;
  wm.ShowWindow(mainWindow_, normal ? PLAT_SW_SHOWNORMAL : PLAT_SW_SHOWMAXIMIZED);
  wm.UpdateWindow(mainWindow_);
}

void ApplicationState::SetMainWindowPos(int x, int y, int width, int height) {
  platWindowManager().SetWindowPos(mainWindow_, true, x, y, width, height, PLAT_SWP_SHOWWINDOW);
}

void ApplicationState::GetMainWindowRect(PlatRect* rect) {
  platWindowManager().GetWindowRect(mainWindow_, rect);
}

void ApplicationState::MinimizeMainWindow() {
  platWindowManager().ShowWindow(mainWindow_, PLAT_SW_MINIMIZE);
}

void ApplicationState::ShowMouseCursor(int show) {
  WindowManager& wm = platWindowManager();
  if (show) {
    wm.SetCursor(savedCursor_);
    // ShowCursor moves a display counter, so each loop repeats until the counter is non-negative
    // (shown) or negative (hidden), however many calls came before.
    while (wm.ShowCursor(true) < 0) {
    }
  } else {
    wm.SetCursor(nullptr);
    while (wm.ShowCursor(false) >= 0) {
    }
  }
}

void ApplicationState::SetAppString(const char* text) {
  strCopy(appString_, text, sizeof appString_);
  appStringSet_ = 1;
}

int ApplicationState::HasAppString() { return appStringSet_; }

void ApplicationState::SetMainWindow(PlatWindow window) { mainWindow_ = window; }

PlatWindow ApplicationState::GetMainWindow() { return mainWindow_; }

void ApplicationState::SetInstance(PlatInstance instance) { instance_ = instance; }

PlatInstance ApplicationState::GetInstance() { return instance_; }

void ApplicationState::Reserved17() {}
void ApplicationState::Reserved18() {}
