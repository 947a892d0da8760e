// Bolttrace: the gun data editor. Its main window always shows maximised
// when the application state is asked to show it.
#include <string>

#include "editor_shell/app_instance.h"
#include "editor_shell/application_state.h"
#include "editor_shell/batch_convert.h"
#include "gun_editor/bolttrace_icon.h"
#include "gun_editor/bolttrace_dlg.h"
#include "editor_shell/record_batch_kind.h"
#include "platform/window_backend.h"

int main(int argc, char** argv) {
  // --convert and --help run without any window; no argument or one FILE start it.
  RecordBatchKind<GunKind> batch(BolttraceEditor::kProgramName);
  const int status = batchDispatch(argc, argv, batch);
  if (status != BATCH_START_WINDOW) return status;
  // FILE is taken against the start directory, before the settings move the
  // current directory elsewhere.
  const std::string file = argc > 1 ? CommandLinePath(argv[1]) : std::string();

  appSetShowAlwaysMaximized(1);
  // Qt and the windows: loaded only now, so that the batch mode never loads them.
  WindowBackend windows;
  if (!windows.Start(argc, argv)) return 1;
  dlg::SetApplicationIcon(BolttraceIcon());
  CBolttraceDlg mainWindow;
  if (!file.empty()) mainWindow.SetCommandLineFile(file);
  const int code = appInitInstance(mainWindow);
  return windows.Finish(code);
}
