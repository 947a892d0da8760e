// Stowmaster: the weapon data editor.
#include "editor_shell/app_instance.h"
#include "editor_shell/app_main_window_standin.h"
#include "editor_shell/batch_convert.h"
#include "weapon_editor/data/weapon_batch.h"

int main(int argc, char** argv) {
  // --convert and --help run without any window; no argument or one FILE start it.
  WeaponBatchKind batch;
  const int status = batchDispatch(argc, argv, batch);
  if (status != BATCH_START_WINDOW) return status;
  AppMainWindowStandIn mainWindow("Stowmaster");
  return appInitInstance(mainWindow);
}
