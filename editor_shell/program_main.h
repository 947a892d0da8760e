// The entry point both programs share: --convert, --check and --help run as
// the batch mode without any window; otherwise (no argument, or one FILE) Qt is loaded,
// the program's icon set and its main window run, opening FILE once it is up.
#pragma once
#include <string>

#include "document/batch_dispatch.h"
#include "document/record_batch_kind.h"
#include "editor_shell/app_engine.h"
#include "editor_shell/app_instance.h"
#include "editor_shell/application_state.h"
#include "editor_shell/list_window_dlg.h"
#include "platform/dialog/dialog.h"
#include "platform/window_backend.h"

struct EditorProgram {
  const char* name;              // "Stowmaster": the batch mode's messages
  const dlg::Icon& (*icon)();    // the program's window icon
  bool alwaysMaximized = false;  // the main window always shows maximised
};

// Runs the program of record kind `Kind` whose main window is `MainWindow`;
// the process's exit status. `setUpBatch`, when given, completes the batch
// mode's description (e.g. the document a check compares references with).
template <typename Kind, typename MainWindow>
int RunEditorProgram(int argc, char** argv, const EditorProgram& program,
                     void (*setUpBatch)(RecordBatchKind<Kind>&) = nullptr) {
  RecordBatchKind<Kind> batch(program.name);
  if (setUpBatch != nullptr) setUpBatch(batch);
  const int status = batchDispatch(argc, argv, batch, appBatchShell());
  if (status != BATCH_START_WINDOW) return status;

  if (program.alwaysMaximized) appSetShowAlwaysMaximized(1);
  // Qt and the windows: loaded only now, so that the batch mode never loads them.
  WindowBackend windows;
  if (!windows.Start(argc, argv)) return 1;
  dlg::SetApplicationIcon(program.icon());
  MainWindow mainWindow;
  if (argc > 1) mainWindow.SetCommandLineFile(argv[1]);
  const int code = appInitInstance(mainWindow);
  return windows.Finish(code);
}
