#include "editor_shell/app_instance.h"

#include "editor_shell/app_engine.h"

int appInitInstance(AppMainWindow& mainWindow) {
  // The main window was constructed by the caller. The bring-up's result is
  // not examined: the window runs in every case.
  appStartEngine();
  g_hInstance = platGetInstance();
  mainWindow.DoModal();
  appStopEngine();
  return 0;
}
