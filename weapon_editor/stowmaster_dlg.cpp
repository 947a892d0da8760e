/*
 * Supplies the weapon list window's fixed profile (program name, settings file, command labels,
 * four columns, file filters, icon, record nouns) and the cell texts of one weapon row for those
 * four columns.
 */
#include "weapon_editor/stowmaster_dlg.h"

#include "weapon_editor/stowmaster_icon.h"

const ListWindowProfile& StowmasterEditor::Profile() {
  // A function-local static, so it is built on the first call and the same object is returned to
  // every caller after that.
  static const ListWindowProfile profile{
      kProgramName,
      "Quorvant Productions, Inc.",
      ".\\Stowmaster.ini",
      "New &Weapon",
      "&Edit Weapon",
      "&Copy Weapon",
      "&Delete Weapon",
      {{"Name", dlg::Align::Left, 125},
       {"Data Type", dlg::Align::Center, 90},
       {"Station", dlg::Align::Center, 90},
       {"Weight (kg)", dlg::Align::Center, 90}},
      "Weapon Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "ini",
      StowmasterIcon(),
      "weapon",
      "weapons",
  };
  return profile;
}

std::vector<std::string> StowmasterEditor::RowTexts(const WeaponData& r) {
  const char* type = WeaponTypeLabel(r.WeaponDataType);
  // The station cell always stays empty, and a type that WeaponTypeLabel does not know gives an
  // empty cell instead of a null string.
  return {FixedText(r.TypeName), type != nullptr ? type : "", std::string(), FormatListNumber(r.Mass, 0)};
}
