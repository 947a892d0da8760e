// Stowmaster: the weapon data editor.
#include "editor_shell/program_main.h"
#include "gun_editor/data/gun_kind.h"
#include "weapon_editor/stowmaster_editor.h"
#include "weapon_editor/stowmaster_icon.h"

int main(int argc, char** argv) {
  StowmasterEditor::SetGunNameReader(&ReadRecordNames<GunKind>);
  return RunEditorProgram<WeaponKind, CStowmasterDlg>(
      argc, argv, EditorProgram{StowmasterEditor::kProgramName, StowmasterIcon},
      // --check compares gun pods with the gun file of --guns (or of the setting GunFile).
      [](RecordBatchKind<WeaponKind>& batch) { batch.SetReferenced(StowmasterEditor::GunFile()); });
}
