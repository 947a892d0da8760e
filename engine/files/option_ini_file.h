// OptionIniFile: the in-memory model of one INI text file (ordered sections
// of ordered keys, every text in the model's own pool), its parser with
// #include and duplicate rules, the typed getters and setters, and the writer.
//
// This header fixes the public operations; the private representation is the
// engine-files layer's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/ini_read_budget.h"

class PendingFile;
struct OptionIniSection;
struct OptionIniKey;

enum IniValueKind : int32_t { INI_KIND_TEXT = 0, INI_KIND_INTEGER = 1, INI_KIND_FLOAT = 2 };

// Where a key or section was read: the index of its file among the files
// the read took in (0 the top file, then each include as it was read) and
// its line in that file, from 1. Line 0: not read from a file.
struct IniSource {
  int file = 0;
  int line = 0;
};

struct IniVector {
  float x, y, z;
};

// Bytes that hold the text the writer writes for any float key ("%f": six
// decimals and no exponent, numFormatFixed) with its terminator.
constexpr size_t kIniFloatTextSize = 64;

// Case option of iniGetString.
enum { INI_CASE_KEEP = 0, INI_CASE_UPPER = 1, INI_CASE_LOWER = 2 };

// Two section or key names as the model compares them (lookups, duplicates):
// letters of the active code page without regard to case; an empty or null
// name equals no name.
bool iniNamesEqual(const char* a, const char* b);

class OptionIniFile {
 public:
  OptionIniFile();
  ~OptionIniFile();  // iniClose when still open
  OptionIniFile(const OptionIniFile&) = delete;
  OptionIniFile& operator=(const OptionIniFile&) = delete;

  // Model.
  void iniOpen(const char* fileName, int addMissing, int noLoad);
  void iniClose();
  int iniReload();
  // Forgets every section and key and empties the text pool, as a reload does
  // before it reads; the file name and the add-missing setting stay.
  void iniClear();
  int iniReadFile(const char* fileName);
  // What the last read (iniOpen with loading, iniReload, iniReadFile) met.
  // A read stopped by the budget returns 0 and keeps what it had read.
  const IniReadReport& ReadReport() const;
  // The budget of every later read (the fixed limits unless a test lowers them).
  void SetReadBudget(const IniReadBudget& budget);
  OptionIniSection* iniFindSection(const char* name);
  OptionIniKey* iniFindKey(OptionIniSection* section, const char* name);
  int iniAddKey(const char* sectionName, OptionIniKey* key);
  int iniCountSections(const char* format);
  const char* FileName() const;  // the completed file name
  int SectionCount() const;
  const char* SectionName(int index) const;  // in model order; null out of range
  int KeyCount(int sectionIndex) const;
  OptionIniKey* KeyAt(int sectionIndex, int keyIndex) const;  // null out of range
  // The files the last read took in, by IniSource::file: the top file's name
  // as given to the read, each include's as its directive names it. Null out
  // of range.
  const char* SourceFile(int file) const;
  int SourceFileCount() const;
  // Where a section of this model, or a key of that section, was read.
  IniSource SectionSource(const OptionIniSection* section) const;
  IniSource KeySource(const OptionIniSection* section, const OptionIniKey* key) const;

  // Typed getters.
  int32_t iniGetInteger(const char* section, const char* key, int32_t def);
  float iniGetFloat(const char* section, const char* key, float def);
  void iniGetString(const char* section, const char* key, const char* def, char* dst, size_t size,
                    int caseOption);
  int iniGetBoolean(const char* section, const char* key, int def);
  uint32_t iniGetHex(const char* section, const char* key, uint32_t def);
  IniVector iniGetVector(const char* section, const char* key);
  IniVector iniGetAngles(const char* section, const char* key);
  int iniGetColor(const char* section, const char* key, float rgb[3]);

  // Typed setters: 1 done, 0 failed.
  int iniSetInteger(const char* section, const char* key, int32_t value);
  int iniSetFloat(const char* section, const char* key, float value);
  int iniSetString(const char* section, const char* key, const char* text);
  int iniSetBoolean(const char* section, const char* key, int value);
  int iniSetHex(const char* section, const char* key, uint32_t value);
  int iniSetVector(const char* section, const char* key, IniVector v);
  int iniSetAngles(const char* section, const char* key, IniVector radians);

  // Writer. iniWriteFile writes the whole model to a temporary file beside
  // the target and renames it into place only when every byte was written
  // and the file closed; 0 on any failure, the old file then untouched.
  int iniWriteFile(const char* fileName);
  // Lower function: writes the model's exact layout (CR LF line ends) into a
  // pending file that the caller commits. 1 when every write succeeded.
  int iniWriteTo(PendingFile& out) const;
  // The same layout into a text in memory (in place of what it held, or
  // after it).
  int iniWriteToBuffer(std::string* out) const;
  int iniAppendToBuffer(std::string* out) const;

 private:
  struct Impl;
  Impl* impl_ = nullptr;
  IniReadBudget budget_;
};
