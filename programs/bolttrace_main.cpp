// Bolttrace: the gun data editor. Its main window always shows maximised
// when the application state is asked to show it.
#include "editor_shell/program_main.h"
#include "gun_editor/bolttrace_editor.h"
#include "gun_editor/bolttrace_icon.h"

int main(int argc, char** argv) {
  return RunEditorProgram<GunKind, CBolttraceDlg>(
      argc, argv, EditorProgram{BolttraceEditor::kProgramName, BolttraceIcon, /*alwaysMaximized=*/true});
}
