#include "gun_editor/data/gun_file.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/file_manager.h"
#include "engine/files/option_ini_file.h"
#include "engine/files/pending_file.h"
#include "engine/kernel/fmg_name.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_file.h"

namespace {

constexpr const char* kSectionFormat = "GunData%03d";
constexpr const char* kSectionPrefix = "GunData";

// Texts of the image: never byte-swapped. Bytes 380-383 are 16-bit words.
struct ByteRange {
  uint16_t offset;
  uint16_t length;
};
constexpr ByteRange kTextBytes[] = {{0, 192}, {244, 128}, {404, 64}, {492, 64}};
constexpr size_t kShortsBegin = 380, kShortsEnd = 384;

void PutInt32LE(std::vector<uint8_t>& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                            static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}

bool IsReadableEmptyFile(const char* name) {
  if (g_pFileManager != nullptr) {
    const int id = g_pFileManager->Open(name, 0);
    if (id < 0) return false;
    char byte;
    const long got = g_pFileManager->Read(id, &byte, 1);
    g_pFileManager->Close(id);
    return got == 0;
  }
  const int fd = platOpen(name, PLAT_OPEN_READ);
  if (fd < 0) return false;
  char byte;
  const long got = platRead(fd, &byte, 1);
  platClose(fd);
  return got == 0;
}

template <size_t N>
void GetText(OptionIniFile& ini, const char* s, const char* key, char (&field)[N]) {
  ini.iniGetString(s, key, "", field, N, INI_CASE_KEEP);
}

void ReadGunKeys(OptionIniFile& ini, const char* s, GunData* r) {
  GetText(ini, s, "TypeName", r->TypeName);
  GetText(ini, s, "FullName", r->FullName);
  r->Caliber = ini.iniGetFloat(s, "Caliber", 0.0f);
  r->ROF = ini.iniGetFloat(s, "ROF", 0.0f);
  r->MuzzleVel = ini.iniGetFloat(s, "MuzzleVel", 0.0f);
  r->AmmoWt = ini.iniGetFloat(s, "AmmoWt", 0.0f);
  r->WarheadWt = ini.iniGetFloat(s, "WarheadWt", 0.0f);
  r->Reliability = ini.iniGetFloat(s, "Reliability", 0.0f);
  r->Accuracy = ini.iniGetFloat(s, "Accuracy", 0.0f);
  r->AddLight = ini.iniGetBoolean(s, "AddLight", 0) ? 1 : 0;
  r->MaxLightRange = ini.iniGetFloat(s, "MaxLightRange", 0.0f);
  ini.iniGetColor(s, "FireColor", r->FireColor);
  GetText(ini, s, "GunFireEffect", r->GunFireEffect);
  GetText(ini, s, "GunFireSound", r->GunFireSound);
  GetText(ini, s, "EffectClassName", r->EffectClassName);
  r->EffectTime = ini.iniGetFloat(s, "EffectTime", 0.0f);
  GetText(ini, s, "TracerTexture", r->TracerTexture);
  r->TracerSize = ini.iniGetFloat(s, "TracerSize", 0.0f);
  r->TracerDistFactor = ini.iniGetFloat(s, "TracerDistFactor", 0.0f);
  r->TracerLength = ini.iniGetFloat(s, "TracerLength", 0.0f);
  r->MaxVisibleDist = ini.iniGetFloat(s, "MaxVisibleDist", 0.0f);
  r->MaxStreakVisibleDist = ini.iniGetFloat(s, "MaxStreakVisibleDist", 0.0f);
}

class SectionWriter {
 public:
  SectionWriter(OptionIniFile& ini, const char* section) : ini_(ini), s_(section) {}
  void Float(const char* key, float v) { Check(ini_.iniSetFloat(s_, key, v)); }
  void Bool(const char* key, bool v) { Check(ini_.iniSetBoolean(s_, key, v ? 1 : 0)); }
  void String(const char* key, const char* text) { Check(ini_.iniSetString(s_, key, text)); }
  template <size_t N>
  void Text(const char* key, const char (&field)[N]) {
    char text[N + 1];
    const size_t n = strnlen(field, N);
    std::memcpy(text, field, n);
    text[n] = '\0';
    String(key, text);
  }
  bool Ok() const { return ok_; }

 private:
  void Check(int done) { ok_ = ok_ && done != 0; }
  OptionIniFile& ini_;
  const char* s_;
  bool ok_ = true;
};

void WriteGunKeys(SectionWriter& out, const GunData* r) {
  out.Text("TypeName", r->TypeName);
  out.Text("FullName", r->FullName);
  out.Float("Caliber", r->Caliber);
  out.Float("ROF", r->ROF);
  out.Float("MuzzleVel", r->MuzzleVel);
  out.Float("AmmoWt", r->AmmoWt);
  out.Float("WarheadWt", r->WarheadWt);
  out.Float("Reliability", r->Reliability);
  out.Float("Accuracy", r->Accuracy);
  out.Bool("AddLight", r->AddLight != 0);
  out.Float("MaxLightRange", r->MaxLightRange);
  char color[160];
  std::snprintf(color, sizeof color, "%f,%f,%f", static_cast<double>(r->FireColor[0]),
                static_cast<double>(r->FireColor[1]), static_cast<double>(r->FireColor[2]));
  out.String("FireColor", color);
  out.Text("GunFireEffect", r->GunFireEffect);
  out.Text("GunFireSound", r->GunFireSound);
  out.Text("EffectClassName", r->EffectClassName);
  out.Float("EffectTime", r->EffectTime);
  out.Text("TracerTexture", r->TracerTexture);
  out.Float("TracerSize", r->TracerSize);
  out.Float("TracerDistFactor", r->TracerDistFactor);
  out.Float("TracerLength", r->TracerLength);
  out.Float("MaxVisibleDist", r->MaxVisibleDist);
  out.Float("MaxStreakVisibleDist", r->MaxStreakVisibleDist);
}

bool IsCountedSection(const char* name, int count) {
  const char* digits = name + std::strlen(kSectionPrefix);
  const size_t n = std::strlen(digits);
  if (n < 3 || n > 9) return false;
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
  }
  const long number = std::strtol(digits, nullptr, 10);
  if (number < 1 || number > count) return false;
  char expected[16];
  std::snprintf(expected, sizeof expected, "%03ld", number);
  return std::strcmp(expected, digits) == 0;
}

void ReportSectionsAfterGap(OptionIniFile& ini, int count, GunReadReport* report) {
  const int sections = ini.SectionCount();
  if (sections <= count) return;
  const size_t prefix = std::strlen(kSectionPrefix);
  for (int i = 0; i < sections; ++i) {
    const char* name = ini.SectionName(i);
    if (name == nullptr || std::strlen(name) <= prefix) continue;
    char head[16];
    std::memcpy(head, name, prefix);
    head[prefix] = '\0';
    if (!strEqual(head, kSectionPrefix, 0) || IsCountedSection(name, count)) continue;
    report->skipped.push_back({name, "after a gap"});
  }
}

void Show(GunFileMessages* messages, const char* fileName) {
  if (messages != nullptr) messages->ShowMessage("ERROR!", GunWriteErrorText(fileName).c_str());
}

bool HasDatExtension(const char* name) {
  char ext[PLAT_MAX_PATH];
  fmgGetFileExtension(name, ext, sizeof ext);
  return strEqual(ext, "dat", 0) != 0;
}

template <typename Body>
void ForEachRecord(GunList& list, Body body) {
  const int cursor = list.CursorIndex();
  for (GunData* r = list.First(); r != nullptr; r = list.Next()) body(r);
  list.GoTo(cursor);
}

int WriteBinaryTo(GunList& list, const char* binaryPath, PendingFile& out, GunFileMessages* messages) {
  if (!out.Begin(binaryPath) || !WriteGunBinary(list, out) || !out.Finish()) {
    out.Discard();
    Show(messages, binaryPath);
    return 0;
  }
  return 1;
}

}  // namespace

std::string GunWriteErrorText(const char* fileName) {
  return std::string("Unable to create ") + (fileName != nullptr ? fileName : "") + " for writing!";
}

void GunImage(const GunData& record, uint8_t* image) {
  std::memcpy(image, &record, GUN_RECORD_SIZE);
  if constexpr (std::endian::native == std::endian::big) SwapGunImageBytes(image);
}

void SwapGunImageBytes(uint8_t* image) {
  size_t offset = 0;
  while (offset < GUN_RECORD_SIZE) {
    const ByteRange* text = nullptr;
    for (const ByteRange& r : kTextBytes) {
      if (r.offset == offset) text = &r;
    }
    if (text != nullptr) {
      offset += text->length;
    } else if (offset >= kShortsBegin && offset < kShortsEnd) {
      std::swap(image[offset], image[offset + 1]);
      offset += 2;
    } else {
      std::swap(image[offset], image[offset + 3]);
      std::swap(image[offset + 1], image[offset + 2]);
      offset += 4;
    }
  }
}

int WriteGunBinary(GunList& list, PendingFile& out) {
  std::vector<uint8_t> buffer;
  buffer.reserve(1 << 16);
  PutInt32LE(buffer, list.Count());
  bool ok = true;
  uint8_t image[GUN_RECORD_SIZE];
  ForEachRecord(list, [&](GunData* r) {
    if (!ok) return;
    GunImage(*r, image);
    buffer.insert(buffer.end(), image, image + GUN_RECORD_SIZE);
    if (buffer.size() >= (1 << 16) - GUN_RECORD_SIZE) {
      ok = out.Write(buffer.data(), buffer.size()) != 0;
      buffer.clear();
    }
  });
  if (ok && !buffer.empty()) ok = out.Write(buffer.data(), buffer.size()) != 0;
  return ok ? 1 : 0;
}

int ReadGunFile(GunFileOwner& owner, const char* path, GunReadReport* report) {
  GunReadReport local;
  GunReadReport& rep = report != nullptr ? *report : local;
  rep = GunReadReport();
  if (path == nullptr || path[0] == '\0') return 0;

  OptionIniFile ini;
  ini.iniOpen(path, 0, 1);
  if (!ini.iniReadFile(ini.FileName())) {
    const bool empty = IsReadableEmptyFile(ini.FileName());
    ini.iniClose();
    if (!empty) return 0;
    owner.ClearGunList();
    return 1;
  }

  GunList fresh;
  const int count = ini.iniCountSections(kSectionFormat);
  char section[32];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(section, sizeof section, kSectionFormat, i);
    GunData* r = CreateGunData();
    if (r == nullptr) {
      rep.skipped.push_back({section, "out of memory"});
      continue;
    }
    ReadGunKeys(ini, section, r);
    FinishGunData(r);
    if (!fresh.Append(r)) {
      DestroyGunData(r);
      rep.skipped.push_back({section, "out of memory"});
    }
  }
  ReportSectionsAfterGap(ini, count, &rep);
  ini.iniClose();

  owner.ClearGunList();
  GunList& list = owner.Guns();
  list.Swap(fresh);
  int row = 0;
  for (GunData* r = list.First(); r != nullptr; r = list.Next()) owner.AddGunRow(row++, r);
  list.Last();
  rep.records = list.Count();
  return 1;
}

int WriteGunBinaryFile(GunList& list, const char* binaryPath, GunFileMessages* messages) {
  if (binaryPath == nullptr || binaryPath[0] == '\0') {
    Show(messages, binaryPath);
    return 0;
  }
  PendingFile binary;
  if (!WriteBinaryTo(list, binaryPath, binary, messages)) return 0;
  if (!binary.Commit()) {
    Show(messages, binaryPath);
    return 0;
  }
  return 1;
}

int WriteGunFile(GunList& list, const char* path, GunFileMessages* messages) {
  if (path == nullptr || path[0] == '\0') {
    Show(messages, path);
    return 0;
  }
  OptionIniFile ini;
  ini.iniOpen(path, 0, 1);
  const std::string textPath = ini.FileName();
  if (textPath.empty()) {  // a name too long to complete is refused, never cut
    Show(messages, path);
    return 0;
  }
  if (HasDatExtension(textPath.c_str())) {
    if (messages != nullptr) {
      messages->ShowMessage(
          "ERROR!",
          ("Unable to save " + textPath + ": the text data file would be its own binary data file!").c_str());
    }
    return 0;
  }
  char binaryPath[PLAT_MAX_PATH];
  if (!fmgSetFileExtension(path, "dat", binaryPath, sizeof binaryPath)) {
    Show(messages, path);
    return 0;
  }

  PendingFile binary;
  if (!WriteBinaryTo(list, binaryPath, binary, messages)) return 0;

  bool keysSet = true;
  int i = 0;
  char section[32];
  ForEachRecord(list, [&](GunData* r) {
    std::snprintf(section, sizeof section, kSectionFormat, ++i);
    SectionWriter out(ini, section);
    WriteGunKeys(out, r);
    keysSet = keysSet && out.Ok();
  });
  PendingFile text;
  if (!keysSet || !text.Begin(textPath.c_str()) || !ini.iniWriteTo(text) || !text.Finish()) {
    text.Discard();
    binary.Discard();
    Show(messages, textPath.c_str());
    return 0;
  }
  ini.iniClose();

  PendingFile* both[2] = {&binary, &text};
  if (!PendingFile::CommitAll(both, 2)) {
    // Every file is back as it was; the commit does not say which rename
    // failed, so the message names the file the user saved.
    Show(messages, textPath.c_str());
    return 0;
  }
  return 1;
}
