/*
 * Converts between a record's raw bytes and what one dialog control shows, driven entirely by the
 * RecordKey descriptions. A FieldPart is built by one of the four constructors and names a byte
 * range plus, for bit sets, a mask. Each getter and setter pair finds that place through
 * ElementOffset or the key's offset. It converts units (metres to kilometres, the held value to
 * grams) and maps bits or values to check boxes and list entries. The file-form functions run one
 * key through a scratch OptionIniFile, so the text they give and take is exactly what the real
 * writer and reader produce.
 */
#include "engine/files/record_fields.h"

#include <cstdio>
#include <cstring>

#include "engine/files/option_ini_file.h"
#include "engine/files/record_bytes.h"
#include "engine/files/section_io.h"
#include "engine/kernel/str_util.h"

namespace {

using record_bytes::Get;
using record_bytes::GetInteger;
using record_bytes::Put;
using record_bytes::PutInteger;

// The offset of the part's element (a counted key's n-th).
size_t ElementOffset(const FieldPart& part) {
  // A counted key stores its elements back to back, each key.size bytes long. So with offset 40
  // and size 4, element 2 starts at 48.
  return part.key->offset + static_cast<size_t>(part.element) * part.key->size;
}

// The bits of one choice of a bit set.
uint32_t ChoiceBits(const FieldPart& part, int choice) {
  // Returns 0 for an index outside the key's choices, so callers OR in nothing and test nothing
  // rather than reading past the table.
  return choice >= 0 && choice < part.key->choiceCount ? part.key->choices[choice].value : 0;
}

// The three forms that hold three floats. Only these give a component part a real value.
bool IsTriple(KeyForm form) { return form == KeyForm::kVector || form == KeyForm::kAngles || form == KeyForm::kColor; }

// What the dialog shows of a record unit's number, and back.
float ToShown(FieldUnit unit, float held) {
  // Kilometres show a held 12500 as 12.5. Grams are computed in double so the factor of 1000 loses
  // less precision before it is cast back to float.
  switch (unit) {
    case FieldUnit::kKilometres: return held * 0.001f;
    case FieldUnit::kGrams: return static_cast<float>(static_cast<double>(held) * 1000.0);
    case FieldUnit::kAsHeld: break;
  }
  return held;
}
// The inverse of ToShown, so a shown 7 kilometres is held as 7000.
float ToHeld(FieldUnit unit, float shown) {
  switch (unit) {
    case FieldUnit::kKilometres: return shown * 1000.0f;
    case FieldUnit::kGrams: return static_cast<float>(static_cast<double>(shown) * 0.001);
    case FieldUnit::kAsHeld: break;
  }
  return shown;
}

// %g drops trailing zeros, so a range of -32768 to 32767 prints without decimals and 0.5 prints as
// "0.5".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The name of a label: without a trailing colon ("Nation Name:").
std::string Name(const char* label) {
  // Strips colons and spaces together, so "Nation Name: " becomes "Nation Name". A null label
  // gives "".
  std::string name = label != nullptr ? label : "";
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

}  // namespace

FieldPart WholeField(const RecordKey& key) {
  FieldPart p;
  p.key = &key;
  return p;
}

// The component and element are narrowed to the struct's 8-bit and 16-bit fields.
FieldPart FieldComponent(const RecordKey& key, int component, int element) {
  FieldPart p = WholeField(key);
  p.shape = FieldPart::kComponent;
  p.component = static_cast<uint8_t>(component);
  p.element = static_cast<uint16_t>(element);
  return p;
}

// The count is 1 so the part describes the single choice `choice`.
FieldPart FieldChoice(const RecordKey& key, int choice) {
  FieldPart p = WholeField(key);
  p.shape = FieldPart::kChoice;
  p.first = static_cast<uint8_t>(choice);
  p.count = 1;
  return p;
}

FieldPart FieldChoiceRun(const RecordKey& key, int first, int count, const char* label) {
  FieldPart p = WholeField(key);
  p.shape = FieldPart::kChoiceRun;
  p.first = static_cast<uint8_t>(first);
  p.count = static_cast<uint8_t>(count);
  p.label = label;
  return p;
}

// The shape decides first. Only a whole part falls through to the key's form. A whole triple or
// bit set takes kNone because no single control holds it.
FieldValue ValueOf(const FieldPart& part) {
  const RecordKey& key = *part.key;
  switch (part.shape) {
    case FieldPart::kComponent: return IsTriple(key.form) ? FieldValue::kReal : FieldValue::kNone;
    case FieldPart::kChoice: return key.choiceCount > 0 || key.form == KeyForm::kFlag ? FieldValue::kCheck : FieldValue::kNone;
    case FieldPart::kChoiceRun: return part.count > 0 ? FieldValue::kList : FieldValue::kNone;
    case FieldPart::kWhole: break;
  }
  switch (key.form) {
    case KeyForm::kText: return FieldValue::kText;
    case KeyForm::kFloat: return FieldValue::kReal;
    case KeyForm::kBool:
    case KeyForm::kFlag: return FieldValue::kCheck;
    case KeyForm::kToken: return FieldValue::kList;
    case KeyForm::kInt:
    case KeyForm::kShort:
      // A 0-or-1 integer marked checkBox is a check box even if it also has choices.
      if (key.checkBox) return FieldValue::kCheck;
      return key.choiceCount > 0 ? FieldValue::kList : FieldValue::kWhole;
    default: return FieldValue::kNone;
  }
}

// ---- values ----

std::string PartText(const FieldPart& part, const void* record) {
  // ElementOffset uses the part's element, so each element of a counted text key is read on its
  // own.
  return FixedText(static_cast<const char*>(record) + ElementOffset(part), part.key->size);
}

void StorePartText(const FieldPart& part, std::string_view text, void* record) {
  char* field = static_cast<char*>(record) + ElementOffset(part);
  // Copied into a std::string so StoreFixedText receives a terminated string even when the view is
  // not terminated.
  StoreFixedText(field, part.key->size, std::string(text).c_str());
}

// One byte of the field is kept for the terminator. A zero-size field takes no text.
int PartTextLimit(const FieldPart& part) { return part.key->size > 0 ? part.key->size - 1 : 0; }

float ShownReal(const FieldPart& part, const void* record) {
  // Components are consecutive floats after the element's start, so component 2 of element 0 lies
  // 8 bytes past the key's offset.
  const size_t at = ElementOffset(part) + (part.shape == FieldPart::kComponent ? part.component * sizeof(float) : 0);
  return ToShown(part.key->unit, Get<float>(record, at));
}

void StoreShownReal(const FieldPart& part, float shown, void* record) {
  const size_t at = ElementOffset(part) + (part.shape == FieldPart::kComponent ? part.component * sizeof(float) : 0);
  Put<float>(record, at, ToHeld(part.key->unit, shown));
}

int32_t PartWhole(const FieldPart& part, const void* record) {
  return GetInteger(record, ElementOffset(part), part.key->size);
}

void StorePartWhole(const FieldPart& part, int32_t value, void* record) {
  const RecordKey& key = *part.key;
  // Only keys whose description asks for clamping on store are limited. All other values are
  // written as given and cut to the field's size by PutInteger.
  if (key.Limits(kClampOnStore)) {
    if (value < key.min) value = static_cast<int32_t>(key.min);
    if (value > key.max) value = static_cast<int32_t>(key.max);
  }
  PutInteger(record, ElementOffset(part), key.size, value);
}

bool PartChecked(const FieldPart& part, const void* record) {
  const RecordKey& key = *part.key;
  // Choice and flag bits are always tested in the 32-bit word at the key's own offset, ignoring
  // the element.
  if (part.shape == FieldPart::kChoice) return (Get<uint32_t>(record, key.offset) & ChoiceBits(part, part.first)) != 0;
  if (key.form == KeyForm::kFlag) return (Get<uint32_t>(record, key.offset) & key.bits) != 0;
  return GetInteger(record, ElementOffset(part), key.size) != 0;
}

void StorePartCheck(const FieldPart& part, bool checked, void* record) {
  const RecordKey& key = *part.key;
  const uint32_t bits = part.shape == FieldPart::kChoice ? ChoiceBits(part, part.first)
                        : key.form == KeyForm::kFlag      ? key.bits
                                                          : 0;
  // The bits are zero for a plain 0-or-1 field. A bit part instead sets or clears only its own
  // bits and leaves the rest of the word as it was.
  if (bits != 0) {
    const uint32_t word = Get<uint32_t>(record, key.offset);
    Put<uint32_t>(record, key.offset, checked ? word | bits : word & ~bits);
    return;
  }
  PutInteger(record, ElementOffset(part), key.size, checked ? 1 : 0);
}

std::vector<std::string> PartEntries(const FieldPart& part) {
  std::vector<std::string> entries;
  const std::span<const KeyChoice> choices = part.key->ChoiceList();
  // A run shows only its slice of the choices. The loop also stops at the choice list's end, so a
  // run that reaches past the list is cut short.
  const size_t first = part.shape == FieldPart::kChoiceRun ? part.first : 0;
  const size_t count = part.shape == FieldPart::kChoiceRun ? part.count : choices.size();
  for (size_t i = first; i < first + count && i < choices.size(); ++i) entries.emplace_back(choices[i].Shown());
  return entries;
}

int PartSelection(const FieldPart& part, const void* record) {
  const RecordKey& key = *part.key;
  if (part.shape == FieldPart::kChoiceRun) {
    // The last choice of the run whose bits the word has; the first when none.
    const uint32_t word = Get<uint32_t>(record, key.offset);
    // The scan goes down to index 1 and stops there. Entry 0 is the answer both when its bits are
    // set and when no bit of the run is set.
    for (int i = part.count - 1; i > 0; --i) {
      if (word & ChoiceBits(part, part.first + i)) return i;
    }
    return 0;
  }
  // A token key is compared as the full 32-bit word. Other keys are compared through PartWhole, so
  // a 16-bit field is widened first.
  const uint32_t value = key.form == KeyForm::kToken ? Get<uint32_t>(record, key.offset)
                                                     : static_cast<uint32_t>(PartWhole(part, record));
  for (uint16_t i = 0; i < key.choiceCount; ++i) {
    if (key.choices[i].value == value) return i;
  }
  // A value matching no choice shows as -1, or as entry 0 when the key asks for unlisted values to
  // show as the first.
  return key.unlistedAsFirst ? 0 : -1;
}

void StorePartSelection(const FieldPart& part, int entry, void* record) {
  const RecordKey& key = *part.key;
  if (part.shape == FieldPart::kChoiceRun) {
    // Entries outside the run store its first choice.
    uint32_t run = 0;
    // All of the run's bits are cleared before the chosen choice's bits are set, so the run never
    // holds two choices at once.
    for (int i = 0; i < part.count; ++i) run |= ChoiceBits(part, part.first + i);
    const int chosen = entry >= 0 && entry < part.count ? entry : 0;
    const uint32_t word = Get<uint32_t>(record, key.offset) & ~run;
    Put<uint32_t>(record, key.offset, word | ChoiceBits(part, part.first + chosen));
    return;
  }
  const bool listed = entry >= 0 && entry < key.choiceCount;
  if (key.form == KeyForm::kToken) {
    if (listed) Put<uint32_t>(record, key.offset, key.choices[entry].value);  // none chosen: kept
    return;
  }
  // An integer key with no entry chosen is stored as -1. When the key shows unlisted values as the
  // first, the first choice's value is stored instead.
  int32_t value = -1;
  if (listed) value = static_cast<int32_t>(key.choices[entry].value);
  else if (key.unlistedAsFirst && key.choiceCount > 0) value = static_cast<int32_t>(key.choices[0].value);
  PutInteger(record, ElementOffset(part), key.size, value);
}

// ---- rules, names, limits ----

const KeyCondition& PartCondition(const FieldPart& part) {
  // A part's own rule replaces the key's rule completely; the two are never combined.
  return part.when.Exists() ? part.when : part.key->when;
}

bool PartEnabled(const FieldPart& part, const void* record) { return PartCondition(part).Holds(record); }

bool PartLoaded(const FieldPart& part, const void* record) {
  const KeyCondition& c = PartCondition(part);
  // A rule that does not govern loading never stops the load, even when it fails.
  return !c.Governs(KeyCondition::kLoading) || c.Holds(record);
}

bool PartStored(const FieldPart& part, const void* record) {
  const KeyCondition& c = PartCondition(part);
  return !c.Governs(KeyCondition::kStoring) || c.Holds(record);
}

PartPlace PlaceOf(const FieldPart& part) {
  const RecordKey& key = *part.key;
  switch (part.shape) {
    case FieldPart::kComponent:
      // A component is one float, so all bits of its 4 bytes belong to the part.
      return {ElementOffset(part) + part.component * sizeof(float), sizeof(float), 0xFFFFFFFFu};
    case FieldPart::kChoice: return {key.offset, sizeof(uint32_t), ChoiceBits(part, part.first)};
    case FieldPart::kChoiceRun: {
      uint32_t bits = 0;
      for (int i = 0; i < part.count; ++i) bits |= ChoiceBits(part, part.first + i);
      return {key.offset, sizeof(uint32_t), bits};
    }
    case FieldPart::kWhole: break;
  }
  if (key.form == KeyForm::kFlag) return {key.offset, sizeof(uint32_t), key.bits};
  return {ElementOffset(part), key.size, 0xFFFFFFFFu};
}

// Compares places rather than keys. A choice whose bits are 0x4 drives an any-bit condition at the
// same offset that tests 0x6. It does not drive one that tests 0x3. A condition of any other test
// counts every bit of the word.
bool PartDrives(const FieldPart& part, const KeyCondition& condition) {
  if (!condition.Exists()) return false;
  const PartPlace place = PlaceOf(part);
  if (place.offset != static_cast<size_t>(condition.offset)) return false;
  const uint32_t tested = condition.test == KeyCondition::kAnyBit ? condition.value : 0xFFFFFFFFu;
  return (place.bits & tested) != 0;
}

std::string PartName(const FieldPart& part) {
  const RecordKey& key = *part.key;
  switch (part.shape) {
    case FieldPart::kComponent: {
      std::string name = Name(key.label);
      // Only the first three component names are used, one per float of a triple.
      if (key.components != nullptr && part.component < 3) name += std::string(", ") + key.components[part.component];
      return name;
    }
    case FieldPart::kChoice:
      return part.first < key.choiceCount ? key.choices[part.first].Shown() : Name(key.label);
    case FieldPart::kChoiceRun: return Name(part.label);
    case FieldPart::kWhole: break;
  }
  return Name(key.label);
}

bool PartRefusesOutside(const FieldPart& part, double* lo, double* hi) {
  const RecordKey& key = *part.key;
  const FieldValue value = ValueOf(part);
  // A key that clamps on store accepts any value and limits it itself, so no refusal range is
  // given for it. Neither is one given for texts, checks or lists.
  if (!key.ranged || key.Limits(kClampOnStore) || (value != FieldValue::kReal && value != FieldValue::kWhole))
    return false;
  *lo = key.min;
  *hi = key.max;
  return true;
}

std::string RangeRefusal(const FieldPart& part) {
  double lo = 0, hi = 0;
  if (!PartRefusesOutside(part, &lo, &hi)) return std::string();
  const bool whole = ValueOf(part) == FieldValue::kWhole;
  const std::string range = Number(lo) + " to " + Number(hi);
  if (part.shape == FieldPart::kComponent) {
    // A component's message names the component, because the dialog does not prefix it as it does
    // for a whole field.
    return PartName(part) + ": enter " + (whole ? "a whole number" : "a number") + " from " + range + ".";
  }
  return std::string("Enter ") + (whole ? "a whole number" : "a number") + " from " + range + ".";
}

std::vector<const RecordKey*> ShownKeys(RecordKeys keys, int type) {
  std::vector<const RecordKey*> shown;
  for (const RecordKey& key : keys) {
    // Keys without a label have no control, so they are left out even when records of this type
    // hold them.
    if (key.label != nullptr && key.HeldBy(type)) shown.push_back(&key);
  }
  return shown;
}

// ---- the file's form ----

namespace {

constexpr const char* kScratchSection = "Field";

// A key's counted name for element `element`.
std::string KeyName(const RecordKey& key, int element) {
  if (!key.IsCounted()) return key.name;
  char name[64];
  // A counted key's name is itself the format, taking the 1-based element number.
  std::snprintf(name, sizeof name, key.name, element + 1);
  return name;
}

}  // namespace

std::string KeyFileText(const RecordKey& key, int element, const void* record) {
  OptionIniFile ini;
  // A scratch file with no path: the key is written to it and read from it, and nothing reaches
  // the disk.
  ini.iniOpen("", 0, 1);
  const std::string name = KeyName(key, element);
  SectionWriter out(ini, kScratchSection);
  WriteRecordKey(key, name.c_str(), element, out, record);
  // The value as the writer lays out its line: "[Field]", then "name=value".
  std::string written;
  ini.iniWriteToBuffer(&written);
  // Skips the "[Field]" header line before looking for '='. For "[Field]\r\nKey=12\r\n" the result
  // is "12". When the writer wrote no key line, no '=' follows the header and "" is returned.
  const size_t line = written.find("\r\n");
  const size_t equals = line == std::string::npos ? line : written.find('=', line);
  if (equals == std::string::npos) return std::string();
  const size_t end = written.find("\r\n", equals);
  return written.substr(equals + 1, end == std::string::npos ? end : end - equals - 1);
}

void ReadKeyFileText(const RecordKey& key, int element, const char* text, void* record) {
  OptionIniFile ini;
  ini.iniOpen("", 0, 1);
  const std::string name = KeyName(key, element);
  ini.iniSetString(kScratchSection, name.c_str(), text != nullptr ? text : "");
  // As into a record that held nothing there: the reader ORs a flag's or a
  // token set's bits into the word, and keeps a colour of fewer than three parts.
  if (key.form == KeyForm::kFlag || key.form == KeyForm::kTokenSet) {
    // The mask is the key's own bits together with every choice's bits. Clearing all of them first
    // lets the reader's OR leave exactly what the text names.
    uint32_t bits = key.bits;
    for (const KeyChoice& c : key.ChoiceList()) bits |= c.value;
    Put<uint32_t>(record, key.offset, Get<uint32_t>(record, key.offset) & ~bits);
  } else if (key.form == KeyForm::kColor) {
    std::memset(static_cast<uint8_t*>(record) + key.offset + static_cast<size_t>(element) * key.size, 0, key.size);
  }
  // The reader is run on the scratch section, so every limit, cut and token rule of a real file
  // read applies to the text.
  SectionReader in(ini, kScratchSection);
  ReadRecordKey(key, name.c_str(), element, in, record);
}
