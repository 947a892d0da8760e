// Stowmaster: the weapon data editor.
#include "editor_shell/program_main.h"
#include "weapon_editor/stowmaster_dlg.h"
#include "weapon_editor/stowmaster_icon.h"

int main(int argc, char** argv) {
  return RunEditorProgram<WeaponKind, CStowmasterDlg>(argc, argv,
                                                      EditorProgram{StowmasterEditor::kProgramName, StowmasterIcon});
}
