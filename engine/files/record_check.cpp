/*
 * Checks the text of a record's keys in an option-ini section against what the record reader and
 * the edit dialog make of it, and reports each mismatch through the caller's callback with a
 * CheckCode and a message. CheckSectionValues walks the keys the reader reads for a record type,
 * checks each key the section holds by its form in CheckKey, and marks it read. It then reports
 * every key line no read touched as dropped by a save. CheckNamedRecords instead passes the names
 * that a record's text fields hold to a RecordReferences.
 */
#include "engine/files/record_check.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/files/option_ini_model.h"
#include "engine/kernel/str_util.h"
#include "platform/plat_mbcs.h"

// One entry for each of the CHECK_CODE_COUNT codes: a short name, a severity and the explanation
// shown with it.
const CheckCodeInfo kCheckCodes[CHECK_CODE_COUNT] = {
    {"ref-external", CHECK_ERROR, "a name that the other document (the gun file) does not hold"},
    {"ref-missing", CHECK_ERROR, "a name that no record of this document has"},
    {"ref-wrong-type", CHECK_ERROR, "a name of this document whose record is of a type that cannot be meant"},
    {"duplicate-name", CHECK_WARNING, "a name that an earlier record has too, letter case ignored"},
    {"not-offered", CHECK_ERROR, "a value the dialog cannot show: an edit confirmed with OK changes it"},
    {"bits-dropped", CHECK_ERROR, "flag bits the dialog does not offer: an edit confirmed with OK drops them"},
    {"limited", CHECK_ERROR, "a value the reader limits (counts, colour parts, 16-bit numbers)"},
    {"token-ignored", CHECK_ERROR, "a token the reader does not know and ignores"},
    {"text-cut", CHECK_ERROR, "a text longer than its record field: cut when read"},
    {"key-ignored", CHECK_ERROR, "a key the reader never reads for this record: a save drops it"},
    {"not-a-number", CHECK_ERROR, "a number that does not parse whole: the reader takes what it can, else 0"},
    {"section-gap", CHECK_ERROR, "a section after a gap in the numbering: never read, dropped by a save"},
    {"section-type", CHECK_ERROR, "a section of a type without an editor: never read, dropped by a save"},
    {"section-foreign", CHECK_ERROR, "a section of another kind: never read, dropped by a save"},
    {"include-missing", CHECK_ERROR, "an #include whose file is missing or not a regular file"},
    {"duplicate-dropped", CHECK_ERROR,
     "a section or key written again (letter case ignored): the read keeps the first, a save drops the other"},
    {"key-after-directive", CHECK_ERROR,
     "a key after a # line (a comment or an #include) that ended its section's keys: ignored, dropped by a save"},
    {"key-before-section", CHECK_WARNING, "a key line before the first section: ignored, dropped by a save"},
    {"save-interrupted", CHECK_ERROR, "a save of the document that was cut short: what Open will do about it"},
};

namespace {

// Binds the callback, its context and the ini key's name, so each check helper reports with only a
// code and a message.
struct Sink {
  SectionProblemFn add;
  void* context;
  const char* key;
  void operator()(CheckCode code, const std::string& message) const { add(context, key, code, message); }
};

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// Six significant digits in %g style: 0.5 shows as 0.5, and 1234567 shows as 1.23457e+06.
std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The text parses whole as a decimal integer (blanks already trimmed).
bool WholeInteger(const char* text, long long* value) {
  // Empty text is refused before strtoll, which would give 0 with end equal to text. errno is
  // cleared so that an out-of-range value, which strtoll clamps and flags with ERANGE, fails.
  if (*text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && errno == 0;
}

// A result that is not finite ("inf", or "1e999" overflowing to infinity) does not count as whole.
bool WholeReal(const char* text, double* value) {
  if (*text == '\0') return false;
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(*value);
}

// Splits a copy of `text` at commas, blanks trimmed off each part.
std::vector<std::string> Parts(const char* text) {
  std::vector<std::string> parts;
  std::string copy = text;
  char* piece = copy.data();
  // Each comma is overwritten with a terminator, so strTrim sees one part at a time. "a, ,b" gives
  // "a", "" and "b"; an empty text gives one empty part.
  while (piece != nullptr) {
    char* comma = const_cast<char*>(strFindChar(piece, ','));
    if (comma != nullptr) *comma = '\0';
    parts.emplace_back(strTrim(piece));
    piece = comma != nullptr ? comma + 1 : nullptr;
  }
  return parts;
}

std::string TokenList(const RecordKey& key) {
  std::string list;
  for (const KeyChoice& c : key.ChoiceList()) list += (list.empty() ? "" : ", ") + std::string(c.label);
  return list;
}

bool IsToken(const RecordKey& key, const std::string& piece) {
  for (const KeyChoice& c : key.ChoiceList()) {
    if (strEqual(piece.c_str(), c.label, 0)) return true;
  }
  return false;
}

// The values of a key's choices: "0 to 3" when they run without a gap, else
// each ("0, 4, 5, 6, 8").
std::string ValueList(const RecordKey& key) {
  // choices[0] and the last choice are read unchecked, so the key needs at least one choice.
  // Values 0,1,2,3 give "0 to 3"; 0,4,5 give "0, 4, 5"; a single choice 5 gives "5 to 5".
  bool run = true;
  for (uint16_t i = 1; i < key.choiceCount; ++i) run = run && key.choices[i].value == key.choices[i - 1].value + 1;
  if (run) return std::to_string(key.choices[0].value) + " to " + std::to_string(key.choices[key.choiceCount - 1].value);
  std::string list;
  for (const KeyChoice& c : key.ChoiceList()) list += (list.empty() ? "" : ", ") + std::to_string(c.value);
  return list;
}

// An integer key: its text, then what the reader and the dialog make of it.
void CheckInteger(const RecordKey& key, const char* text, const Sink& report) {
  long long v = 0;
  // A text that is not a whole integer may still be a real with no fraction. "3.5" is a real, but
  // it differs from the 3 that atoll reads, so it is reported. "12abc" is no real at all and
  // reports that it reads as 12.
  if (!WholeInteger(text, &v)) {
    double real = 0;
    const long long read = std::atoll(text);
    // "3.0" reads as 3: nothing is lost.
    if (WholeReal(text, &real) && real == static_cast<double>(read)) {
      v = read;
    } else {
      report(CHECK_NOT_A_NUMBER, Quoted(text) + " is not a whole number: it reads as " + std::to_string(read));
      return;
    }
  }
  // The checks run from widest to narrowest, and each returns after reporting, so a value gets at
  // most one report. 70000 in a short key reports 16 bits and reads as 70000 - 65536 = 4464.
  if (v < INT32_MIN || v > INT32_MAX) {
    report(CHECK_LIMITED, std::to_string(v) + " is beyond the 32-bit range: it reads as " +
                              std::to_string(v < 0 ? INT32_MIN : INT32_MAX));
    return;
  }
  if (key.form == KeyForm::kShort && (v < INT16_MIN || v > INT16_MAX)) {
    report(CHECK_LIMITED, std::to_string(v) + " does not fit 16 bits: it reads as " +
                              std::to_string(static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF))));
    return;
  }
  // Short keys skip the range test; their limit is the 16-bit test above. A key that clamps on
  // read reports the clamp's result (range 0 to 10: 12 reads as 10). Any other key only says the
  // dialog cannot offer the value.
  if (key.ranged && key.form != KeyForm::kShort && (v < key.min || v > key.max)) {
    const std::string range = Number(key.min) + " to " + Number(key.max);
    if (key.Limits(kClampOnRead)) {
      report(CHECK_LIMITED, std::to_string(v) + " is beyond " + range + ": it reads as " +
                                Number(v < key.min ? key.min : key.max));
    } else {
      report(CHECK_NOT_OFFERED, std::to_string(v) + " is beyond " + range + ", which the dialog offers");
    }
    return;
  }
  if (key.choiceCount > 0) {
    for (const KeyChoice& c : key.ChoiceList()) {
      if (static_cast<long long>(c.value) == v) return;
    }
    // What the dialog stores for it: the first value where it shows that one.
    const long long edited = key.unlistedAsFirst ? static_cast<long long>(key.choices[0].value) : -1;
    // edited is -1 when the key does not store unlisted values as its first choice.
    report(CHECK_NOT_OFFERED, std::to_string(v) + " is none of the dialog's values " + ValueList(key) +
                                  ": an edit makes it " + std::to_string(edited));
  }
}

// The report gives what strtod takes from the front of the text: "2.5kg" reads as 2.5, and "abc"
// reads as 0.
void CheckReal(const char* text, const Sink& report) {
  double v = 0;
  if (!WholeReal(text, &v)) {
    report(CHECK_NOT_A_NUMBER, Quoted(text) + " is not a number: it reads as " + Number(std::strtod(text, nullptr)));
  }
}

void CheckBoolean(const char* text, const Sink& report) {
  // Any whole integer passes as well. Other text is reported with the truth of the leading digits
  // atoll finds: "2x" reads as TRUE, and "yes" reads as FALSE.
  if (strEqual(text, "TRUE", 0) || strEqual(text, "FALSE", 0)) return;
  long long v = 0;
  if (WholeInteger(text, &v)) return;
  report(CHECK_NOT_A_NUMBER, Quoted(text) + " is neither TRUE, FALSE nor a number: it reads as " +
                                 (std::atoll(text) != 0 ? "TRUE" : "FALSE"));
}

void CheckHex(const RecordKey& key, const char* text, const Sink& report) {
  char* end = nullptr;
  errno = 0;
  // Base 0 lets strtoull take 0x hexadecimal, leading-0 octal or decimal. Empty text never reaches
  // strtoull, so end stays null; the test on *text comes first, so end is never dereferenced. A
  // leading minus is refused explicitly, because strtoull accepts it and negates the value.
  const unsigned long long v = *text == '\0' ? 0 : std::strtoull(text, &end, 0);
  if (*text == '\0' || end == text || *end != '\0' || errno != 0 || v > UINT32_MAX || text[0] == '-') {
    report(CHECK_NOT_A_NUMBER, Quoted(text) + " is not a number (0x... hexadecimal, 0... octal or decimal)");
    return;
  }
  if (key.choiceCount == 0) return;
  // The dialog offers the union of its choice bits, and any set bit outside it is reported. With
  // choices 0x1 and 0x4, the value 0x7 reports 0x00000002.
  uint32_t offered = 0;
  for (const KeyChoice& c : key.ChoiceList()) offered |= c.value;
  const uint32_t dropped = static_cast<uint32_t>(v) & ~offered;
  if (dropped != 0) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "0x%08" PRIx32, dropped);
    report(CHECK_BITS_DROPPED, std::string("bits ") + bits + " are not offered by the dialog: an edit drops them");
  }
}

// Vectors, angles and colours: three parts, each a number. Parsed in place:
// a document holds many of them.
void CheckTriple(const RecordKey& key, const char* text, const Sink& report) {
  int commas = 0;
  // Commas are counted first. A vector needs at least one comma; angles and colours need at least
  // two. So a two-part vector such as "1,2" passes both this count and the loop below without a
  // report.
  for (const char* c = text; (c = std::strchr(c, ',')) != nullptr; ++c) ++commas;
  if (commas < 1 || (key.form != KeyForm::kVector && commas < 2)) {
    report(CHECK_NOT_A_NUMBER, Quoted(text) + " is not three numbers x,y,z: it reads as 0,0,0");
    return;
  }
  const char* part = text;
  // Each part must be a finite number followed only by blanks up to its comma or the end. The
  // first bad part is reported with what strtod takes from its trimmed text, and checking stops.
  // Parts after the third are never looked at.
  for (int i = 0; i < 3 && part != nullptr; ++i) {
    const char* comma = std::strchr(part, ',');
    char* end = nullptr;
    const double v = std::strtod(part, &end);
    const char* rest = end;
    while (rest != nullptr && *rest != '\0' && rest != comma && platIsBlank(static_cast<unsigned char>(*rest))) ++rest;
    const bool whole = end != part && std::isfinite(v) && (comma != nullptr ? rest == comma : *rest == '\0');
    if (!whole) {
      std::string shown = comma != nullptr ? std::string(part, comma) : std::string(part);
      char* trimmed = strTrim(shown.data());
      report(CHECK_NOT_A_NUMBER, "part " + std::to_string(i + 1) + " " + Quoted(trimmed) +
                                     " is not a number: it reads as " + Number(std::strtod(trimmed, nullptr)));
      return;
    }
    // A colour part outside 0 to 1 reports the nearer bound: -0.2 reads as 0, and 1.5 reads as 1.
    if (key.form == KeyForm::kColor && (v < 0 || v > 1)) {
      std::string shown = comma != nullptr ? std::string(part, comma) : std::string(part);
      report(CHECK_LIMITED, "part " + std::to_string(i + 1) + " " + strTrim(shown.data()) +
                                " is beyond 0 to 1: it reads as " + (v < 0 ? "0" : "1"));
      return;
    }
    part = comma != nullptr ? comma + 1 : nullptr;
  }
}

void CheckTokens(const RecordKey& key, const char* text, const Sink& report) {
  // A single-token key may be empty. A token-set key is split at commas, and each non-empty part
  // must match one choice label.
  if (key.form == KeyForm::kToken) {
    if (*text != '\0' && !IsToken(key, text)) {
      report(CHECK_TOKEN_IGNORED, Quoted(text) + " is none of " + TokenList(key) + ": it is ignored");
    }
    return;
  }
  for (const std::string& piece : Parts(text)) {
    if (!piece.empty() && !IsToken(key, piece)) {
      report(CHECK_TOKEN_IGNORED, Quoted(piece.c_str()) + " is none of " + TokenList(key) + ": it is ignored");
    }
  }
}

// True when an uncounted key of this name is held by the type and its condition governs reading
// but not writing, so a save writes it whatever the condition says.
bool WrittenAlways(RecordKeys keys, int type, const char* name) {
  for (const RecordKey& key : keys) {
    if (!key.IsCounted() && key.HeldBy(type) && key.when.Governs(KeyCondition::kReading) &&
        !key.when.Governs(KeyCondition::kWriting) && strEqual(key.name, name, 0)) return true;
  }
  return false;
}

bool IsZero(const char* text) {
  double v = 0;
  // Null or empty text counts as zero, and so does any whole real equal to 0, such as "0", "0.0"
  // or "-0".
  return text == nullptr || *text == '\0' || (WholeReal(text, &v) && v == 0);
}

void CheckKey(const RecordKey& key, const char* text, const Sink& report) {
  // Every form except text and tokens skips empty text. Text is measured even when empty, and the
  // token checks handle empty text themselves.
  switch (key.form) {
    case KeyForm::kInt:
    case KeyForm::kShort:
      if (*text != '\0') CheckInteger(key, text, report);
      break;
    case KeyForm::kFloat:
      if (*text != '\0') CheckReal(text, report);
      break;
    case KeyForm::kBool:
    case KeyForm::kFlag:
      if (*text != '\0') CheckBoolean(text, report);
      break;
    case KeyForm::kHex:
      if (*text != '\0') CheckHex(key, text, report);
      break;
    case KeyForm::kText: {
      const size_t length = std::strlen(text);
      // The field keeps a terminator, so a field of size 16 holds 15 bytes; a 20-byte text is
      // reported as cut to 15.
      if (length + 1 > key.size) {
        report(CHECK_TEXT_CUT, "a text of " + std::to_string(length) + " bytes is cut to " +
                                   std::to_string(key.size - 1));
      }
      break;
    }
    case KeyForm::kVector:
    case KeyForm::kAngles:
    case KeyForm::kColor:
      if (*text != '\0') CheckTriple(key, text, report);
      break;
    case KeyForm::kTokenSet:
    case KeyForm::kToken: CheckTokens(key, text, report); break;
  }
}

}  // namespace

void CheckSectionValues(OptionIniFile& ini, const char* section, RecordKeys keys, const void* record, int type,
                        SectionProblemFn add, void* context) {
  OptionIniSection* s = ini.iniFindSection(section);
  if (s == nullptr) return;
  // One flag per key line of the section, indexed like s->keys. After iniFindKey finds a key, the
  // keys' cursor is taken as that key's index.
  std::vector<bool> read(static_cast<size_t>(s->keys.Count()), false);
  ForEachKeyRead(keys, record, type, [&](const RecordKey& key, const char* name) {
    OptionIniKey* k = ini.iniFindKey(s, name);
    if (k == nullptr) return;
    read[static_cast<size_t>(s->keys.Cursor())] = true;
    // A key set as a number (records written into a model) has no text: its
    // number is what the writer would write.
    std::string number;
    const char* text = iniKeyText(k);
    if (text == nullptr && iniKeyKind(k) == INI_KIND_INTEGER) number = std::to_string(iniKeyInteger(k));
    if (text == nullptr && iniKeyKind(k) == INI_KIND_FLOAT) number = Number(iniKeyFloat(k));
    // The report is filed under the key's name as the section writes it, not under the name from
    // the key table.
    CheckKey(key, text != nullptr ? text : number.c_str(), Sink{add, context, iniKeyName(k)});
  });
  // Every key line that no read matched is reported, except a zero-valued key that a save writes
  // anyway.
  for (size_t i = 0; i < read.size(); ++i) {
    if (read[i]) continue;
    OptionIniKey* k = s->keys.At(static_cast<int>(i));
    // A key that a save writes for this record whatever its condition
    // (ExportStartYear of a record not exported) loses nothing while it is 0.
    if (WrittenAlways(keys, type, iniKeyName(k)) && IsZero(iniKeyText(k))) continue;
    add(context, iniKeyName(k), CHECK_KEY_IGNORED, "never read for this record: a save drops it");
  }
}

void CheckKeyText(const RecordKey& key, const char* text, const char* keyName, SectionProblemFn add, void* context) {
  CheckKey(key, text, Sink{add, context, keyName});
}

// Only text keys that name a record and that this type holds are passed on. The name is read by
// FixedText from the record's field at the key's offset. Names of the other document go to
// External; all other names go to Internal with the types that may be meant.
void CheckNamedRecords(RecordKeys keys, const void* record, int type, RecordReferences& refs) {
  for (const RecordKey& key : keys) {
    if (key.names == KeyNames::kNone || key.form != KeyForm::kText || !key.HeldBy(type)) continue;
    const std::string name = FixedText(static_cast<const char*>(record) + key.offset, key.size);
    if (key.names == KeyNames::kOtherDocument) refs.External(key.name, name.c_str());
    else refs.Internal(key.name, name.c_str(), key.nameTypes, key.nameWhat != nullptr ? key.nameWhat : "");
  }
}
