// The conditions of the weapon key table (weapon_keys.cpp) that the missile
// dialog also puts on the parts of CapabilityFlags it shows.
#pragma once
#include "weapon_editor/data/weapon_data.h"

namespace weapon_keys {

// A bomb's guidance list shows another entry than "None": its GuidanceType
// is one of the guided values the list offers (any other value shows "None").
inline constexpr KeyCondition kBombGuided =
    IfOneOf(RECORD_FIELD(WeaponData, Guided.GuidanceType), {4, 5, 6, 8});
// A missile's guidance list shows another entry than "None" (a value the list
// does not offer shows none, which is not "None").
inline constexpr KeyCondition kMissileGuided = IfNotEquals(RECORD_FIELD(WeaponData, Guided.GuidanceType), 0);
// The target aspect and the frequency coverage are stored only for their
// guidance: "Heat Seeking" and "Anti-Radiation".
inline constexpr KeyCondition kHeatSeeking =
    IfEquals(RECORD_FIELD(WeaponData, Guided.GuidanceType), 10).Scoped(KeyCondition::kStoring);
inline constexpr KeyCondition kAntiRadiation =
    IfEquals(RECORD_FIELD(WeaponData, Guided.GuidanceType), 9).Scoped(KeyCondition::kStoring);

}  // namespace weapon_keys
