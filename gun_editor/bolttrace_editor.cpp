/*
 * Supplies the gun traits of the shared list window: a single static profile whose columns each
 * name the record field they show, and the four texts of a gun's row.
 */
#include "gun_editor/bolttrace_editor.h"

#include "gun_editor/bolttrace_icon.h"

const ListWindowProfile& BolttraceEditor::Profile() {
  // Built once on the first call; every caller gets the same object.
  static const ListWindowProfile profile{
      kProgramName,
      "Quorvant Productions, Inc.",
      ".\\Bolttrace.ini",
      "New &Gun",
      "&Edit Gun",
      "&Copy Gun",
      "&Delete Gun",
      {{"Type", dlg::Align::Left, 125, "TypeName"},
       {"size (mm)", dlg::Align::Center, 90, "Caliber"},
       {"ROF (rpm)", dlg::Align::Center, 90, "ROF"},
       {"muzzle vel (m/s)", dlg::Align::Center, 90, "MuzzleVel"}},
      "Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "ini",
      BolttraceIcon(),
      "gun",
      "guns",
  };
  return profile;
}

std::vector<std::string> BolttraceEditor::RowTexts(const GunData& r) {
  // Calibre keeps one decimal; rate of fire and muzzle velocity are whole numbers.
  return {FixedText(r.TypeName), FormatListNumber(r.Caliber, 1), FormatListNumber(r.ROF, 0),
          FormatListNumber(r.MuzzleVel, 0)};
}
