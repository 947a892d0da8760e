// Generator of weapon-style INI files: sections "WeaponData%03d" of 60 keys
// each, in the forms the weapon data writer uses.
#pragma once
#include <string>
#include <vector>

enum class BenchKeyForm { kText, kFloat, kInteger, kBoolean, kHex, kVector, kAngles };

struct BenchKey {
  const char* name;
  BenchKeyForm form;
};

// The 60 keys of every generated section, in file order.
const std::vector<BenchKey>& WeaponBenchKeys();
// The text of a file with `sections` sections (CR LF line ends).
std::string GenerateWeaponIni(int sections);
