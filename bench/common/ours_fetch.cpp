/*
 * Fetches each listed key from each numbered section through the OptionIniFile getter for its
 * form, adding the values into a checksum. Text adds its first byte, vectors add only their z part
 * and angles only their y part, so the sum cannot be compared with the one PeerFetchKeys gives for
 * the same file.
 */
#include "ours_fetch.h"

#include <cstdio>

#include "engine/files/option_ini_file.h"

double OursFetchKeys(OptionIniFile& ini, const char* format, int count, const std::vector<BenchKey>& keys) {
  double sum = 0;
  char text[260];
  char section[32];
  for (int s = 1; s <= count; ++s) {
    std::snprintf(section, sizeof section, format, s);
    for (const BenchKey& key : keys) {
      switch (key.form) {
        case BenchKeyForm::kText:
          ini.iniGetString(section, key.name, "", text, sizeof text, INI_CASE_KEEP);
          sum += static_cast<unsigned char>(text[0]);
          break;
        case BenchKeyForm::kFloat: sum += ini.iniGetFloat(section, key.name, 0.0f); break;
        case BenchKeyForm::kInteger: sum += ini.iniGetInteger(section, key.name, 0); break;
        case BenchKeyForm::kBoolean: sum += ini.iniGetBoolean(section, key.name, 0); break;
        case BenchKeyForm::kHex: sum += ini.iniGetHex(section, key.name, 0); break;
        case BenchKeyForm::kVector: sum += ini.iniGetVector(section, key.name).z; break;
        case BenchKeyForm::kAngles: sum += ini.iniGetAngles(section, key.name).y; break;
      }
    }
  }
  return sum;
}
