// Weapon documents for the list-window stories, written and read through the
// real data-file writer and reader.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/editor_shell/list_window_support.h"
#include "weapon_editor/data/weapon_data.h"
#include "weapon_editor/data/weapon_kind.h"

namespace weaponlist {

struct Weapon {
  std::string name;
  int32_t type;
  float mass;
};

inline void WriteWeapons(const std::string& path, std::initializer_list<Weapon> weapons) {
  WeaponList list;
  for (const Weapon& w : weapons) {
    WeaponData* r = CreateWeaponData(w.type);
    ASSERT_NE(r, nullptr);
    std::strncpy(r->TypeName, w.name.c_str(), sizeof r->TypeName - 1);
    r->Mass = w.mass;
    FinishWeaponData(r);
    list.Append(r);
  }
  ASSERT_EQ(WriteRecordFile(list, path.c_str(), nullptr), 1) << path;
}

// The names in a weapon file, in file order ("<unreadable>" when it cannot be read).
inline std::vector<std::string> NamesIn(const std::string& path) {
  WeaponListOwner owner;
  if (!ReadRecordFile(owner, path.c_str())) return {"<unreadable>"};
  std::vector<std::string> names;
  for (WeaponData* r = owner.list.First(); r != nullptr; r = owner.list.Next())
    names.emplace_back(r->TypeName);
  return names;
}

// Column 0 of every row of the list.
inline std::vector<std::string> RowNames(const dlg::ListCtrl& list) {
  std::vector<std::string> names;
  for (int r = 0; r < list.GetItemCount(); ++r) names.push_back(list.GetItemText(r, 0));
  return names;
}

}  // namespace weaponlist
