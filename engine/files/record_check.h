// The check of a record document: the problems a modder must know of before
// the game or the editor meets them, each with a stable code, where it is
// (file, line, section, record, key) and a message. This file holds the
// problem type, the code table and the check of one section's values against
// its key table; the document check (sections, names, references) builds on
// it in document/document_check.h.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/files/option_ini_file.h"
#include "engine/files/record_keys.h"

enum CheckSeverity : uint8_t {
  CHECK_ERROR = 0,    // lost or broken: a save, an edit or the game changes or misses it
  CHECK_WARNING = 1,  // kept, but suspicious
};

// The stable codes. The table kCheckCodes below describes each.
enum CheckCode : uint8_t {
  CHECK_REF_EXTERNAL,    // "ref-external": a name missing from the other document (a gun pod's gun)
  CHECK_REF_MISSING,     // "ref-missing": a name missing from this document (a rocket pod's rocket)
  CHECK_REF_WRONG_TYPE,  // "ref-wrong-type": a name of this document of another type
  CHECK_DUPLICATE_NAME,  // "duplicate-name": a name another record has, letter case ignored
  CHECK_NOT_OFFERED,     // "not-offered": a value the dialog cannot show; an edit changes it
  CHECK_BITS_DROPPED,    // "bits-dropped": flag bits the dialog does not offer; an edit drops them
  CHECK_LIMITED,         // "limited": a value the reader limits (counts, colours, 16-bit numbers)
  CHECK_TOKEN_IGNORED,   // "token-ignored": a token the reader does not know and ignores
  CHECK_TEXT_CUT,        // "text-cut": a text longer than its record field, cut on read
  CHECK_KEY_IGNORED,     // "key-ignored": a key the reader never reads for this record, dropped by a save
  CHECK_NOT_A_NUMBER,    // "not-a-number": a number that does not parse whole
  CHECK_SECTION_GAP,     // "section-gap": a section after a gap in the numbering, dropped by a save
  CHECK_SECTION_TYPE,    // "section-type": a section of a type without an editor, dropped by a save
  CHECK_SECTION_FOREIGN, // "section-foreign": a section of another kind, dropped by a save
  CHECK_INCLUDE_MISSING, // "include-missing": an #include not found, or not a regular file
  CHECK_DUPLICATE_DROPPED, // "duplicate-dropped": a section or key written again, dropped by the read
  CHECK_KEY_AFTER_DIRECTIVE, // "key-after-directive": a key after the # line that ended its section's keys
  CHECK_KEY_BEFORE_SECTION,  // "key-before-section": a key line before the first section (a warning)
  CHECK_SAVE_INTERRUPTED,    // "save-interrupted": a save cut short, which Open completes, undoes or keeps
  CHECK_CODE_COUNT
};

struct CheckCodeInfo {
  const char* code;  // as printed: "ref-external"
  CheckSeverity severity;
  const char* what;  // one line for the usage text and the README
};
extern const CheckCodeInfo kCheckCodes[CHECK_CODE_COUNT];
inline const char* CheckCodeName(CheckCode c) { return kCheckCodes[c].code; }
inline const char* CheckSeverityName(CheckSeverity s) { return s == CHECK_ERROR ? "error" : "warning"; }

struct CheckProblem {
  std::string file;     // the file the line is in, as the user names it; "" when not read from a file
  int line = 0;         // of the key, or of the section header; 0 when unknown
  std::string section;  // "" for a problem of no section (an include)
  int record = -1;      // the index of the section's record in the document, -1 when it holds none
  std::string key;      // "" for a problem of the whole section
  CheckCode code = CHECK_CODE_COUNT;
  CheckSeverity severity = CHECK_ERROR;
  std::string message;
};

// The problems of the values of one section, read into a record of type
// `type` with its key table: every key the reader reads is compared with what
// the reader makes of it (numbers that do not parse, texts cut, values
// limited, tokens ignored) and with what the dialog offers (value lists,
// ranges, flag bits); the keys it never reads for this record are reported
// too. `add(key name, code, message)` receives each.
using SectionProblemFn = void (*)(void* context, const char* key, CheckCode code, const std::string& message);
void CheckSectionValues(OptionIniFile& ini, const char* section, RecordKeys keys, const void* record, int type,
                        SectionProblemFn add, void* context);

// The problems of one key's text as the reader would read it (numbers that
// do not parse whole, values limited, tokens ignored, texts cut) and as the
// dialog offers it, each to `add` under `keyName`: what CheckSectionValues
// reports for one key.
void CheckKeyText(const RecordKey& key, const char* text, const char* keyName, SectionProblemFn add, void* context);

// Where a record kind's own check (an optional `Kind::CheckReferences(record,
// refs)`) reports the names a record refers to; the document check resolves
// them once every record is known.
class RecordReferences {
 public:
  virtual ~RecordReferences() = default;
  // `name` (key `key`) must name a record of the other document (the gun file).
  virtual void External(const char* key, const char* name) = 0;
  // `name` must name a record of this document whose type is in `types`
  // (RecordTypeBit masks); `wanted` says what in a message ("a bomb or missile").
  virtual void Internal(const char* key, const char* name, uint32_t types, const char* wanted) = 0;
};

// Reports to `refs` every name a record of type `type` gives of another
// record in a key that its description says names one (RecordKey::names).
void CheckNamedRecords(RecordKeys keys, const void* record, int type, RecordReferences& refs);
