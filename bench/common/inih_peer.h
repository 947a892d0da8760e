// The fair peer of the INI benchmarks: what a competent developer writes
// with libinih. Its parser calls back into a map of sections, each a map of
// keys to value texts (both reserved); a fetch looks each key up with `find`
// and converts it with strtol / strtod / strtoul; the write walks the maps
// and puts each line out with one fwrite.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "weapon_ini_generator.h"

struct PeerIni {
  using Section = std::unordered_map<std::string, std::string>;
  std::unordered_map<std::string, Section> sections;
};

// Parses the file into `ini` (which reserves room for `sectionHint` sections
// and 64 keys a section). False when libinih cannot open or parse it.
bool PeerRead(const char* path, size_t sectionHint, PeerIni* ini);

// Fetches `keys` from each of the sections `format` 1 ... `count`; returns a
// checksum of the values so that nothing is optimised away.
double PeerFetchKeys(const PeerIni& ini, const char* format, int count, const std::vector<BenchKey>& keys);
// Fetches what the weapon reader fetches from "WeaponData%03d" 1 ... while
// they exist: the type's keys, then the common keys.
double PeerFetchWeapons(const PeerIni& ini);
// Fetches the 22 keys of every "GunData%03d" 1 ... while they exist.
double PeerFetchGuns(const PeerIni& ini);

// Writes every section and key as "[name]" and "key=value" lines (CR LF), a
// blank line after each section. False when the file cannot be written.
bool PeerWrite(const PeerIni& ini, const char* path);

// The peer built with libinih: false when it was not found at build time.
bool PeerAvailable();
