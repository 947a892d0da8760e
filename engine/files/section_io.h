// The text side of a record document: reading the text data file (one INI
// section per record, counted "...%03d" from 1) and the keys of one section
// read and set through the INI model. Shared by both editors and the save.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/files/document_read_notes.h"
#include "engine/files/option_ini_file.h"
#include "engine/kernel/num_convert.h"
#include "engine/kernel/str_util.h"

// Runs `body` over every record of a record list from the head and puts the
// cursor back where it was.
template <typename List, typename Body>
void ForEachRecord(List& list, Body body) {
  const int cursor = list.CursorIndex();
  for (auto* r = list.First(); r != nullptr; r = list.Next()) body(r);
  list.GoTo(cursor);
}

enum DocumentTextRead {
  DOCUMENT_READ_FAILED = 0,   // no name, not opened or a read failed; `ini` closed
  DOCUMENT_READ_EMPTY = 1,    // a readable empty file (the model reports it like a missing one); `ini` closed
  DOCUMENT_READ_DONE = 2,     // `ini` holds the file
  DOCUMENT_READ_REFUSED = 3,  // not this program's document (notes say why); `ini` closed
};

// How a kind of document names its record sections and its records.
struct DocumentKindNames {
  const char* prefix;  // "WeaponData": sections "WeaponData001", ...
  const char* noun;    // "weapon": "holds no weapon records"
};

// How a read treats what lies around the text file.
struct DocumentReadOptions {
  // Open and a conversion: the read holds the document's save lock (waiting
  // for a save in progress; without it when no lock file can be made), and a
  // save that was cut short is completed or undone first. Otherwise (the
  // check, another document's names) nothing is written, and a pending save
  // is only reported.
  bool completeInterruptedSave = false;
  // A FIFO, a device or a folder is refused rather than read (a file the
  // window opens, the gun file); a conversion or a check reads a pipe the
  // user names.
  bool regularFileOnly = false;
};
// What Open reads with.
constexpr DocumentReadOptions kOpenReadOptions{true, true};

// Opens the text data file at `path` and reads it into `ini`: the file of
// exactly that name when there is one (a file the user picked, whatever its
// name), else the name completed as the INI model completes it (".INI" added
// to a name without extension).
// Refused, with the reason in `notes`: a name with the extension "dat" (the
// binary data file's), a read stopped by its budget, UTF-16 text, a file
// with sections none of which is one of the kind's record sections, a file of
// text without any section (a list, a letter), and, as `options` say, a file
// that is not a regular file or whose save another process holds. An empty
// file, or one of comments only, is an empty document.
// The includes that were not read, the keys ignored and what became of an
// interrupted save go into `notes` as well. A file with zero bytes (each ends
// a line, as for the reader every line end does) is read with a warning in
// `notes` (zeroByte); whether it yields records, and so whether it is text at
// all, is for the caller to say (RefuseNotText).
DocumentTextRead ReadDocumentText(OptionIniFile& ini, const char* path, const DocumentKindNames& kind,
                                  DocumentReadNotes* notes, const DocumentReadOptions& options = {});

// Refuses a file read by ReadDocumentText that holds a zero byte and yields
// none of the kind's records: binary data (random bytes, an image, a binary
// data file), not text. Closes `ini`.
DocumentTextRead RefuseNotText(OptionIniFile& ini, const char* path, DocumentReadNotes* notes);

// Calls `skipped` with the name of every section that is not one of
// prefix001 ... prefix<count>, in model order: `foreign` is false for the
// sections named `prefix` + more (without regard to case) beyond the
// gap-free run, true for every other section.
void ForEachSectionNotCounted(OptionIniFile& ini, const char* prefix, int count,
                              const std::function<void(const char* name, bool foreign)>& skipped);

// Reads the text data file at `path` into `ini` (ReadDocumentText, with its
// refusals and notes) and, when it holds text, calls section(name) for each
// counted section (`format` "...%03d" from 1 up to the first gap), in order,
// which returns whether it yields a record, then notCounted(name, foreign)
// for every other section (ForEachSectionNotCounted). ReadDocumentText's
// result, except that a file with a zero byte that yields no record is
// refused (RefuseNotText).
template <typename Section, typename NotCounted>
DocumentTextRead ForEachDocumentSection(OptionIniFile& ini, const char* path, const char* format,
                                        const DocumentKindNames& kind, DocumentReadNotes* notes, Section section,
                                        NotCounted notCounted, const DocumentReadOptions& options = {}) {
  const DocumentTextRead read = ReadDocumentText(ini, path, kind, notes, options);
  if (read != DOCUMENT_READ_DONE) return read;
  const int count = ini.iniCountSections(format);
  char name[32];
  int records = 0;
  for (int i = 1; i <= count; ++i) {
    std::snprintf(name, sizeof name, format, i);
    if (section(static_cast<const char*>(name))) ++records;
  }
  if (records == 0 && !notes->zeroByte.empty()) return RefuseNotText(ini, path, notes);
  ForEachSectionNotCounted(ini, kind.prefix, count, notCounted);
  return read;
}

// Reads the keys of one section, each absent key as 0 or "".
class SectionReader {
 public:
  SectionReader(OptionIniFile& ini, const char* section) : ini_(ini), s_(section) {}

  int32_t Int(const char* key) { return ini_.iniGetInteger(s_, key, 0); }
  int16_t Short(const char* key) { return static_cast<int16_t>(Int(key)); }  // low 16 bits
  float Float(const char* key) { return ini_.iniGetFloat(s_, key, 0.0f); }
  bool Bool(const char* key) { return ini_.iniGetBoolean(s_, key, 0) != 0; }
  uint32_t Hex(const char* key) { return ini_.iniGetHex(s_, key, 0); }
  template <size_t N>
  void Text(const char* key, char (&field)[N]) {
    ini_.iniGetString(s_, key, "", field, N, INI_CASE_KEEP);
  }
  void Text(const char* key, char* buffer, size_t size) {
    ini_.iniGetString(s_, key, "", buffer, size, INI_CASE_KEEP);
  }
  void Vector(const char* key, float (&v)[3]) {
    const IniVector r = ini_.iniGetVector(s_, key);
    v[0] = r.x, v[1] = r.y, v[2] = r.z;
  }
  void Color(const char* key, float (&rgb)[3]) { ini_.iniGetColor(s_, key, rgb); }
  void Flag(const char* key, uint32_t bit, uint32_t& flags) {
    if (Bool(key)) flags |= bit;
  }

 private:
  OptionIniFile& ini_;
  const char* s_;
};

// Hands the records read into `fresh` to their owner: `clear` destroys the
// owner's records and rows, `list` then gives the owner's list, which takes
// the records (and `fresh` what the owner left, destroyed with it); `addRow`
// shows each record as a row in file order; the cursor ends on the last
// record. The number of records.
template <typename List, typename Clear, typename ListOf, typename AddRow>
int HandOverRecords(List& fresh, Clear clear, ListOf listOf, AddRow addRow) {
  clear();
  List& list = listOf();
  list.Swap(fresh);
  int row = 0;
  for (auto* r = list.First(); r != nullptr; r = list.Next()) addRow(row++, r);
  list.Last();
  return list.Count();
}

// The folder of a document's file, where its includes are looked for and
// where the next Open starts: the path without its last part ("/" for a file
// in the root, ".\" for a bare name).
std::string DocumentFolder(const char* path);

// The text data file a path names: the file of exactly that name when there
// is one, else the completed name the model `ini` (opened on `path`) gives.
const char* DocumentTextFileName(const char* path, const OptionIniFile& ini);
// True when `name` has the extension "dat" of a binary data file.
bool HasBinaryFileExtension(const char* name);

// Sets the keys of one section, remembering whether every key was set. In
// text form a float is set as the text the writer writes for it, so that the
// getters read it back exactly as they would read the saved file (the check
// of a document not yet saved); the written file is the same either way.
class SectionWriter {
 public:
  SectionWriter(OptionIniFile& ini, const char* section, bool textForm = false)
      : ini_(ini), s_(section), textForm_(textForm) {}

  void Int(const char* key, int32_t v) { Check(ini_.iniSetInteger(s_, key, v)); }
  void Float(const char* key, float v) {
    if (!textForm_) {
      Check(ini_.iniSetFloat(s_, key, v));
      return;
    }
    char text[kIniFloatTextSize];
    numFormatFixed(v, text, sizeof text);
    String(key, text);
  }
  void Bool(const char* key, bool v) { Check(ini_.iniSetBoolean(s_, key, v ? 1 : 0)); }
  void Hex(const char* key, uint32_t v) { Check(ini_.iniSetHex(s_, key, v)); }
  void String(const char* key, const char* text) { Check(ini_.iniSetString(s_, key, text)); }
  // A field's text up to its terminator or its end.
  void Text(const char* key, const char* field, size_t size) { String(key, FixedText(field, size).c_str()); }
  template <size_t N>
  void Text(const char* key, const char (&field)[N]) {
    Text(key, field, N);
  }
  void Vector(const char* key, const float (&v)[3]) { Check(ini_.iniSetVector(s_, key, IniVector{v[0], v[1], v[2]})); }
  void Flag(const char* key, uint32_t flags, uint32_t bit) { Bool(key, (flags & bit) != 0); }
  bool Ok() const { return ok_; }

 private:
  void Check(int done) { ok_ = ok_ && done != 0; }
  OptionIniFile& ini_;
  const char* s_;
  bool textForm_;
  bool ok_ = true;
};
