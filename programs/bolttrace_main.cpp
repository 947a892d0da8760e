// Bolttrace: the gun data editor. Its main window always shows maximised.
#include "editor_shell/app_instance.h"
#include "editor_shell/app_main_window_standin.h"
#include "editor_shell/batch_convert.h"
#include "gun_editor/data/gun_batch.h"
#include "editor_shell/application_state.h"

int main(int argc, char** argv) {
  // --convert and --help run without any window; no argument or one FILE start it.
  GunBatchKind batch;
  const int status = batchDispatch(argc, argv, batch);
  if (status != BATCH_START_WINDOW) return status;
  appSetShowAlwaysMaximized(1);
  AppMainWindowStandIn mainWindow("Bolttrace");
  return appInitInstance(mainWindow);
}
