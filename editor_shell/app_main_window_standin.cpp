#include "editor_shell/app_main_window_standin.h"

#include "editor_shell/app_engine.h"

int AppMainWindowStandIn::DoModal() {
  ++runs_;
  // What the main window does when it opens: record itself.
  g_hMainWnd = this;
  appSetMainWindow();
  // ...and what it does when it closes.
  g_hMainWnd = nullptr;
  return PLAT_IDCANCEL;
}
