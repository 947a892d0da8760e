// Stowmaster: the weapon data editor.
#include <string>

#include "editor_shell/app_instance.h"
#include "editor_shell/batch_convert.h"
#include "weapon_editor/stowmaster_icon.h"
#include "platform/qt/qt_app.h"
#include "weapon_editor/data/weapon_batch.h"
#include "weapon_editor/stowmaster_dlg.h"

int main(int argc, char** argv) {
  // --convert and --help run without any window; no argument or one FILE start it.
  WeaponBatchKind batch;
  const int status = batchDispatch(argc, argv, batch);
  if (status != BATCH_START_WINDOW) return status;
  // FILE is taken against the start directory, before the settings move the
  // current directory elsewhere.
  const std::string file = argc > 1 ? CommandLinePath(argv[1]) : std::string();

  dlg::qt::Application app(argc, argv);
  dlg::SetApplicationIcon(StowmasterIcon());
  CStowmasterDlg mainWindow;
  if (!file.empty()) mainWindow.SetCommandLineFile(file);
  const int code = appInitInstance(mainWindow);
  return app.Finish(code);
}
