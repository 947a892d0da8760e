// One editor reaching into the other.
#pragma once
#include "weapon_editor/data/weapon_kind.h"
