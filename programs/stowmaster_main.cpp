// Stowmaster: the weapon data editor.
#include "editor_shell/app_instance.h"
#include "editor_shell/app_main_window_standin.h"

int main() {
  AppMainWindowStandIn mainWindow("Stowmaster");
  return appInitInstance(mainWindow);
}
