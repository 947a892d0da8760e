// Bolttrace: the gun data editor. Its main window always shows maximised.
#include "editor_shell/app_instance.h"
#include "editor_shell/app_main_window_standin.h"
#include "editor_shell/application_state.h"

int main() {
  appSetShowAlwaysMaximized(1);
  AppMainWindowStandIn mainWindow("Bolttrace");
  return appInitInstance(mainWindow);
}
