#include "weapon_editor/stowmaster_editor.h"

#include <iterator>

#include "weapon_editor/stowmaster_icon.h"

namespace {
// The type drop-down's order; the labels are the list's "Data Type" texts.
const ListTypeChoice kTypeChoices[] = {
    {"Bomb", WDT_BOMB},         {"Missile", WDT_MISSILE},           {"Rocket Pod", WDT_ROCKET_POD},
    {"Gun Pod", WDT_GUN_POD},   {"Fuel Tank", WDT_FUEL_TANK},       {"Weapons Rack", WDT_WEAPONS_RACK},
    {"Misc. Store", WDT_MISC_STORE},
};
// The gun file the gun pods name: the batch check's --guns, kept as GunFile;
// its reader comes from the program, which knows the gun records.
BatchDocumentKind::Referenced g_gunFile{"--guns", "GunFile", nullptr};
}  // namespace

const BatchDocumentKind::Referenced& StowmasterEditor::GunFile() { return g_gunFile; }

void StowmasterEditor::SetGunNameReader(ReadNamesFn read) { g_gunFile.readNames = read; }

const ListWindowProfile& StowmasterEditor::Profile() {
  static const ListWindowProfile profile{
      kProgramName,
      "Quorvant Productions, Inc.",
      ".\\Stowmaster.ini",
      "New &Weapon",
      "&Edit Weapon",
      "&Copy Weapon",
      "&Delete Weapon",
      {{"Name", dlg::Align::Left, 125, "TypeName"},
       {"Data Type", dlg::Align::Center, 90, "WeaponDataType"},
       {"Station", dlg::Align::Center, 90, "Station"},
       {"Weight (kg)", dlg::Align::Center, 90, "Mass"}},
      "Weapon Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "ini",
      StowmasterIcon(),
      "weapon",
      "weapons",
      kTypeChoices,
      static_cast<int>(std::size(kTypeChoices)),
      &g_gunFile,
      "Set &Gun File...",
      "Gun Data Files (*.ini)\0*.ini\0All Files (*.*)\0*.*\0",
      "Gun file",
  };
  return profile;
}

std::vector<std::string> StowmasterEditor::RowTexts(const WeaponData& r) {
  const char* type = WeaponTypeLabel(r.WeaponDataType);
  return {FixedText(r.TypeName), type != nullptr ? type : "", std::string(), FormatListNumber(r.Mass, 0)};
}
