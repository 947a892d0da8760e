// Stowmaster: the weapon data editor.
#include <string>

#include "editor_shell/app_instance.h"
#include "editor_shell/batch_convert.h"
#include "platform/window_backend.h"
#include "editor_shell/record_batch_kind.h"
#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/stowmaster_dlg.h"
#include "weapon_editor/stowmaster_icon.h"

int main(int argc, char** argv) {
  // --convert and --help run without any window; no argument or one FILE start it.
  RecordBatchKind<WeaponKind> batch(StowmasterEditor::kProgramName);
  // --check compares gun pods with the gun file of --guns (or of the setting GunFile).
  batch.SetReferenced({"--guns", "GunFile", &ReadRecordNames<GunKind>});
  const int status = batchDispatch(argc, argv, batch);
  if (status != BATCH_START_WINDOW) return status;
  // FILE is taken against the start directory, before the settings move the
  // current directory elsewhere.
  const std::string file = argc > 1 ? CommandLinePath(argv[1]) : std::string();

  // Qt and the windows: loaded only now, so that the batch mode never loads them.
  WindowBackend windows;
  if (!windows.Start(argc, argv)) return 1;
  dlg::SetApplicationIcon(StowmasterIcon());
  CStowmasterDlg mainWindow;
  if (!file.empty()) mainWindow.SetCommandLineFile(file);
  const int code = appInitInstance(mainWindow);
  return windows.Finish(code);
}
