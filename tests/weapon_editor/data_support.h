// Helpers of the weapon data-file tests: the engine test fixture and file
// helpers (tests/support/engine_test.h) and weapon records made to order.
#pragma once
#include <cstdint>
#include <cstring>

#include "tests/support/engine_test.h"
#include "weapon_editor/data/weapon_data.h"

namespace datatest {

// A new record of `type` named `name`, from the engine heap.
inline WeaponData* Make(int32_t type, const char* name) {
  WeaponData* r = CreateWeaponData(type);
  std::strcpy(r->TypeName, name);
  return r;
}

}  // namespace datatest
