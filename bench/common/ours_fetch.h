// Our side of the INI benchmarks: every key of every numbered section
// fetched with the typed getters in file order.
#pragma once
#include <vector>

#include "weapon_ini_generator.h"

class OptionIniFile;

// Fetches `keys` from each of the sections `format` 1 ... `count`; returns a
// checksum of the values so that nothing is optimised away.
double OursFetchKeys(OptionIniFile& ini, const char* format, int count, const std::vector<BenchKey>& keys);
