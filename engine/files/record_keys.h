// The key table of a record kind: every key its sections hold in the text
// data file, described once, in the order the writer writes them. Each entry
// is the description of one field of the record: the key's name, the record
// field it fills, its value form, when a section holds it (by record type, by
// a condition on another field, or counted like "Rocket%02dPosition"), and
// what a dialog makes of it: its label with units, the unit it is shown in,
// the choices or the range it offers and what it does with a value outside,
// the rule that enables it, the names it offers as completions. The reader
// and the writer walk the table (ReadRecordKeys, WriteRecordKeys), the check
// walks it for ranges and lists, and the dialogs bind their controls to its
// entries (record_fields.h), so a field is described in one place.
//
//   constexpr RecordKey kFooKeys[] = {
//       TextKey("Name", RECORD_FIELD(Foo, Name)).Label("Name").Required(),
//       IntKey("Count", RECORD_FIELD(Foo, Count)).Range(0, 8, kCountRange).Label("Count"),
//       VectorKey("Spot%02d", RECORD_FIELD(Foo, Spots), RECORD_FIELD(Foo, Count)),  // Spot01 ... SpotCount
//       BoolKey("Lit", RECORD_FIELD(Foo, Lit)).Label("Lit"),
//       TextKey("Lamp", RECORD_FIELD(Foo, Lamp)).When(RECORD_FIELD(Foo, Lit)).Label("Lamp"),
//       FloatKey("Reach", RECORD_FIELD(Foo, Reach)).Label("Reach (km)").Shown(FieldUnit::kKilometres),
//   };
//
// RECORD_FIELD carries the field's type, so each form accepts only fields of
// its own type (a float key cannot be pointed at an integer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

class SectionReader;
class SectionWriter;

// How a key's value is written and read, and what field it fills.
enum class KeyForm : uint8_t {
  kInt,       // int32_t, "%d"
  kShort,     // int16_t, "%d"; read as the low 16 bits
  kFloat,     // float, "%f"
  kBool,      // int16_t or int32_t holding 0 or 1; "TRUE"/"FALSE" (read: either case, else a number != 0)
  kFlag,      // one bit (`bits`) of a uint32_t; "TRUE"/"FALSE"
  kHex,       // uint32_t, "0x%08lx"; read with a base prefix (0x hex, 0 octal, else decimal)
  kText,      // char[N]: at most N - 1 bytes, cut at a character boundary when read
  kVector,    // float[3], "%f,%f,%f"; no comma reads (0, 0, 0), one comma z = 0
  kAngles,    // float[3] radians pitch, yaw, roll; degrees "yaw,pitch,roll" in the file (two commas or nothing)
  kColor,     // float[3] red, green, blue, each limited to 0 ... 1; taken only from three parts
  kTokenSet,  // bits of a uint32_t named by a comma list of tokens (the choices); see below
  kToken,     // a uint32_t holding one of the choices' values, written as its token
};
// kTokenSet: the set bits' tokens in choice order joined by "," (written
// empty when every bit of `bits` is set); read without regard to case, blanks
// round each token trimmed, unknown tokens ignored, and the bits OR-ed into
// the field; an empty text, or one without a known token, gives `bits`.
// kToken: written only when the field holds one of the choices' values; read
// without regard to case, a text that is none of the tokens gives 0.
// Both read at most 259 bytes of the text.

// One value a key may hold, with its name in a dialog (or its token in the
// file), and the dialog's own name for it where that differs from the token.
struct KeyChoice {
  uint32_t value;
  const char* label;
  const char* shown = nullptr;  // null: the dialog shows `label`
  const char* Shown() const { return shown != nullptr ? shown : label; }
};

// A field of a record type: its offset, and its type in the template argument.
template <typename T>
struct RecordField {
  size_t offset;
};
#define RECORD_FIELD(Record, member) \
  (::RecordField<std::remove_cvref_t<decltype(std::declval<Record&>().member)>>{offsetof(Record, member)})

constexpr uint32_t kAnyRecordType = 0xFFFFFFFFu;
// The type mask of one record type (0-31).
constexpr uint32_t RecordTypeBit(int type) { return type >= 0 && type < 32 ? 1u << type : 0u; }

// What the range of a key (RecordKey::Range) limits, as bits.
enum KeyRangeUse : uint8_t {
  kOfferedRange = 0,  // what a dialog accepts: it refuses a value outside; the reader takes any value
  kClampOnRead = 1,   // the reader limits the value to the range
  kClampOnStore = 2,  // a dialog takes any whole number and limits it to the range
};
// A count of counted keys: limited by the reader and by a dialog.
constexpr uint8_t kCountRange = kClampOnRead | kClampOnStore;

// How a dialog shows a number the record holds.
enum class FieldUnit : uint8_t {
  kAsHeld,       // as the record holds it
  kKilometres,   // metres held, kilometres shown: x 0.001 and x 1000 in single precision
  kGrams,        // kilograms held, grams shown: x 1000 and x 0.001 in double precision
};

// Whose record names a text field names, for the completions a dialog offers
// and for the check.
enum class KeyNames : uint8_t {
  kNone,
  kOtherDocument,  // a record of the other document (a gun pod's gun: the gun file)
  kThisDocument,   // a record of this document, of the types `RecordKey::nameTypes`
};

// A condition on another field of the record, an int16_t, int32_t or
// uint32_t: the rule that enables a field in a dialog, and as its scope says
// also whether the key is read, written, loaded into a dialog or stored from
// one. A dialog evaluates it on the record its controls would store.
struct KeyCondition {
  enum Test : uint8_t {
    kNonZero,    // the field is not 0
    kEquals,     // the field is `value`
    kNotEquals,  // the field is not `value`
    kAnyBit,     // the field has one of the bits of `value`
    kOneOf,      // the field is one of the values 0-31 whose bits `value` has
  };
  enum Scope : uint8_t {
    kEnabling = 0,  // a dialog enables the field only while the condition holds
    kReading = 1,   // the reader reads the key only then
    kWriting = 2,   // the writer writes it only then
    kLoading = 4,   // a dialog shows the record's value only then (else zero or empty)
    kStoring = 8,   // a dialog stores the field only then (else the record keeps its value)
  };
  int32_t offset = -1;  // of the field tested; -1: no condition
  uint8_t size = 0;     // of that field: 2 or 4
  Test test = kNonZero;
  uint8_t scope = kEnabling;
  uint32_t value = 0;

  bool Exists() const { return offset >= 0; }
  // Whether the condition decides this (kReading ...); false without a condition.
  bool Governs(uint8_t what) const { return offset >= 0 && (scope & what) != 0; }
  // True without a condition.
  bool Holds(const void* record) const;
  constexpr KeyCondition Scoped(uint8_t what) const {
    KeyCondition c = *this;
    c.scope = what;
    return c;
  }
};

template <typename T>
constexpr KeyCondition MakeCondition(RecordField<T> field, KeyCondition::Test test, uint32_t value) {
  static_assert(std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>,
                "a condition tests a 16- or 32-bit integer");
  KeyCondition c;
  c.offset = static_cast<int32_t>(field.offset);
  c.size = sizeof(T);
  c.test = test;
  c.value = value;
  return c;
}
template <typename T>
constexpr KeyCondition IfSet(RecordField<T> f) { return MakeCondition(f, KeyCondition::kNonZero, 0); }
template <typename T>
constexpr KeyCondition IfEquals(RecordField<T> f, uint32_t v) { return MakeCondition(f, KeyCondition::kEquals, v); }
template <typename T>
constexpr KeyCondition IfNotEquals(RecordField<T> f, uint32_t v) { return MakeCondition(f, KeyCondition::kNotEquals, v); }
template <typename T>
constexpr KeyCondition IfAnyBit(RecordField<T> f, uint32_t bits) { return MakeCondition(f, KeyCondition::kAnyBit, bits); }
template <typename T>
constexpr KeyCondition IfOneOf(RecordField<T> f, std::initializer_list<uint32_t> values) {
  uint32_t mask = 0;
  for (uint32_t v : values) mask |= v < 32 ? 1u << v : 0u;
  return MakeCondition(f, KeyCondition::kOneOf, mask);
}

// The names of the three numbers of a triple, in the record's order.
inline constexpr const char* kVectorComponents[3] = {"X", "Y", "Z"};
inline constexpr const char* kAngleComponents[3] = {"Pitch", "Yaw", "Roll"};
inline constexpr const char* kColorComponents[3] = {"Red", "Green", "Blue"};

struct RecordKey {
  const char* name = nullptr;  // a counted key's name is a format with one "%d" conversion
  KeyForm form = KeyForm::kInt;
  uint16_t offset = 0;  // of the field (a counted key: of its first element)
  uint16_t size = 0;    // of the field in bytes (a counted key: of one element)
  uint32_t bits = 0;    // kFlag: the bit; kTokenSet: the bits that mean "every token"
  // The record types whose sections hold the key, and those it is read into
  // (at least those: a key may be read for types it is not written for).
  uint32_t types = kAnyRecordType;
  uint32_t readTypes = kAnyRecordType;
  // The rule on another field that enables it in a dialog and, as its scope
  // says, decides whether it is read, written, loaded or stored.
  KeyCondition when;
  // Counted: the key is present for n = 1 ... the int32_t at `countOffset`
  // (limited to 0 ... countMax), element n - 1 of the field, each element
  // `size` bytes after the one before. Consecutive counted keys of one count
  // form a group written n by n. -1: not counted.
  int32_t countOffset = -1;
  uint16_t countMax = 0;
  // What a dialog offers: its choices (drop-down entries, bits, tokens) ...
  const KeyChoice* choices = nullptr;
  uint16_t choiceCount = 0;
  // ... or a range of numbers (KeyRangeUse bits: what it limits).
  bool ranged = false;
  uint8_t rangeUse = kOfferedRange;
  double min = 0, max = 0;
  // ---- what a dialog shows ----
  const char* label = nullptr;  // with units, "Mass (kg)"; null: no dialog shows it
  FieldUnit unit = FieldUnit::kAsHeld;
  bool checkBox = false;         // a whole number 0 or 1 shown as a check box
  // A list of choices: a value none of them holds shows as the first, and a
  // list left without a choice stores the first. Otherwise such a value shows
  // no choice, and no choice stores -1 (a token: the record keeps its value).
  bool unlistedAsFirst = false;
  bool required = false;         // a name: a dialog refuses it blank ("Enter a name.")
  KeyNames names = KeyNames::kNone;
  uint32_t nameTypes = 0;        // kThisDocument: the record types whose names it takes,
  const char* nameWhat = nullptr;  // and what they are in a message: "a bomb or missile"
  const char* const* components = nullptr;  // a triple's three names (kVectorComponents ...)

  // ---- refinements (each returns the key changed) ----
  // Held by the sections of these record types only (RecordTypeBit masks).
  constexpr RecordKey Types(uint32_t mask) const {
    RecordKey k = *this;
    k.types = mask;
    k.readTypes = mask;
    return k;
  }
  // Read into every type's records, whatever types hold it when written.
  constexpr RecordKey ReadForAnyType() const {
    RecordKey k = *this;
    k.readTypes = kAnyRecordType;
    return k;
  }
  // Held only while the field is not 0: read, written, loaded into a dialog
  // and stored from it only then (enabled in a dialog only then).
  template <typename T>
  constexpr RecordKey When(RecordField<T> field) const {
    return If(IfSet(field).Scoped(KeyCondition::kReading | KeyCondition::kWriting | KeyCondition::kLoading |
                                  KeyCondition::kStoring));
  }
  // Written always, read only while the field is not 0; a dialog enables it
  // only then and loads and stores it always.
  template <typename T>
  constexpr RecordKey WhenReading(RecordField<T> field) const {
    return If(IfSet(field).Scoped(KeyCondition::kReading));
  }
  // The condition `c` with its own scope (KeyCondition::Scoped).
  constexpr RecordKey If(KeyCondition c) const {
    RecordKey k = *this;
    k.when = c;
    return k;
  }
  // Enabled in a dialog only while `c` holds; read, written, loaded and stored always.
  constexpr RecordKey EnabledWhen(KeyCondition c) const { return If(c.Scoped(KeyCondition::kEnabling)); }
  // Loaded into a dialog and stored from it only while `c` holds; the file holds it always.
  constexpr RecordKey EditedWhen(KeyCondition c) const {
    return If(c.Scoped(KeyCondition::kLoading | KeyCondition::kStoring));
  }
  template <size_t N>
  constexpr RecordKey Choices(const KeyChoice (&list)[N], size_t count = N) const {
    RecordKey k = *this;
    k.choices = list;
    k.choiceCount = static_cast<uint16_t>(count < N ? count : N);
    return k;
  }
  constexpr RecordKey Range(double lo, double hi, uint8_t use = kOfferedRange) const {
    RecordKey k = *this;
    k.ranged = true;
    k.rangeUse = use;
    k.min = lo;
    k.max = hi;
    return k;
  }
  constexpr RecordKey Label(const char* text) const {
    RecordKey k = *this;
    k.label = text;
    return k;
  }
  constexpr RecordKey Shown(FieldUnit u) const {
    RecordKey k = *this;
    k.unit = u;
    return k;
  }
  constexpr RecordKey CheckBox() const {
    RecordKey k = *this;
    k.checkBox = true;
    return k;
  }
  constexpr RecordKey UnlistedAsFirst() const {
    RecordKey k = *this;
    k.unlistedAsFirst = true;
    return k;
  }
  constexpr RecordKey Required() const {
    RecordKey k = *this;
    k.required = true;
    return k;
  }
  // Names a record of the other document.
  constexpr RecordKey NamesOther() const {
    RecordKey k = *this;
    k.names = KeyNames::kOtherDocument;
    return k;
  }
  // Names a record of this document of one of these types (RecordTypeBit
  // masks), which `what` names in a message ("a bomb or missile").
  constexpr RecordKey NamesOwn(uint32_t typeMask, const char* what) const {
    RecordKey k = *this;
    k.names = KeyNames::kThisDocument;
    k.nameTypes = typeMask;
    k.nameWhat = what;
    return k;
  }

  std::span<const KeyChoice> ChoiceList() const { return {choices, choiceCount}; }
  // Whether the reader or a dialog limits values to the range (KeyRangeUse).
  bool Limits(uint8_t use) const { return ranged && (rangeUse & use) != 0; }
  bool IsCounted() const { return countOffset >= 0; }
  bool HeldBy(int type) const { return (types & RecordTypeBit(type)) != 0; }
  bool ReadInto(int type) const { return (readTypes & RecordTypeBit(type)) != 0; }
};

using RecordKeys = std::span<const RecordKey>;

// ---- the forms ------------------------------------------------------------------------

namespace record_keys_detail {
template <typename T>
constexpr RecordKey Plain(const char* name, KeyForm form, RecordField<T> field) {
  RecordKey k;
  k.name = name;
  k.form = form;
  k.offset = static_cast<uint16_t>(field.offset);
  k.size = sizeof(T);
  return k;
}
template <typename Element, size_t N>
constexpr RecordKey Counted(const char* format, KeyForm form, RecordField<Element[N]> field,
                            RecordField<int32_t> count) {
  RecordKey k = Plain(format, form, RecordField<Element>{field.offset});
  k.countOffset = static_cast<int32_t>(count.offset);
  k.countMax = static_cast<uint16_t>(N);
  return k;
}
}  // namespace record_keys_detail

constexpr RecordKey IntKey(const char* name, RecordField<int32_t> f) {
  return record_keys_detail::Plain(name, KeyForm::kInt, f);
}
constexpr RecordKey ShortKey(const char* name, RecordField<int16_t> f) {
  return record_keys_detail::Plain(name, KeyForm::kShort, f).Range(INT16_MIN, INT16_MAX);
}
constexpr RecordKey FloatKey(const char* name, RecordField<float> f) {
  return record_keys_detail::Plain(name, KeyForm::kFloat, f);
}
constexpr RecordKey BoolKey(const char* name, RecordField<int16_t> f) {
  return record_keys_detail::Plain(name, KeyForm::kBool, f);
}
constexpr RecordKey BoolKey(const char* name, RecordField<int32_t> f) {
  return record_keys_detail::Plain(name, KeyForm::kBool, f);
}
constexpr RecordKey FlagKey(const char* name, RecordField<uint32_t> f, uint32_t bit) {
  RecordKey k = record_keys_detail::Plain(name, KeyForm::kFlag, f);
  k.bits = bit;
  return k;
}
constexpr RecordKey HexKey(const char* name, RecordField<uint32_t> f) {
  return record_keys_detail::Plain(name, KeyForm::kHex, f);
}
template <size_t N>
constexpr RecordKey TextKey(const char* name, RecordField<char[N]> f) {
  return record_keys_detail::Plain(name, KeyForm::kText, f);
}
constexpr RecordKey VectorKey(const char* name, RecordField<float[3]> f) {
  RecordKey k = record_keys_detail::Plain(name, KeyForm::kVector, f);
  k.components = kVectorComponents;
  return k;
}
// A dialog refuses a component outside 0 ... 1; the reader limits it.
constexpr RecordKey ColorKey(const char* name, RecordField<float[3]> f) {
  RecordKey k = record_keys_detail::Plain(name, KeyForm::kColor, f).Range(0, 1, kClampOnRead);
  k.components = kColorComponents;
  return k;
}
// Counted vectors and angles: element n - 1 of the array for n = 1 ... count.
template <size_t N>
constexpr RecordKey VectorKey(const char* format, RecordField<float[N][3]> f, RecordField<int32_t> count) {
  RecordKey k = record_keys_detail::Counted(format, KeyForm::kVector, f, count);
  k.components = kVectorComponents;
  return k;
}
template <size_t N>
constexpr RecordKey AnglesKey(const char* format, RecordField<float[N][3]> f, RecordField<int32_t> count) {
  RecordKey k = record_keys_detail::Counted(format, KeyForm::kAngles, f, count);
  k.components = kAngleComponents;
  return k;
}
template <size_t N>
constexpr RecordKey TokenSetKey(const char* name, RecordField<uint32_t> f, const KeyChoice (&tokens)[N],
                                uint32_t every) {
  RecordKey k = record_keys_detail::Plain(name, KeyForm::kTokenSet, f).Choices(tokens);
  k.bits = every;
  return k;
}
template <size_t N>
constexpr RecordKey TokenKey(const char* name, RecordField<uint32_t> f, const KeyChoice (&tokens)[N]) {
  return record_keys_detail::Plain(name, KeyForm::kToken, f).Choices(tokens);
}

// ---- the walks ------------------------------------------------------------------------

// Reads the keys of a record of type `type` from its section into `record`
// (zero-filled before): every key the type's records read, in table order; a
// missing key reads as 0, 0.0, an empty text, FALSE or (0, 0, 0). The counts
// are limited (kClampOnRead) before the keys they count are read.
void ReadRecordKeys(RecordKeys keys, SectionReader& in, void* record, int type);
// Sets the keys of a record of type `type` into its section, in table order.
void WriteRecordKeys(RecordKeys keys, SectionWriter& out, const void* record, int type);

// Calls visit(key, name) for every key that ReadRecordKeys reads for a record
// of type `type` (already read, so that conditions and counts hold), in the
// same order; a counted key's name is that of its n-th element.
void ForEachKeyRead(RecordKeys keys, const void* record, int type,
                    const std::function<void(const RecordKey& key, const char* name)>& visit);

// How many times a counted key is present in a record: its count field
// limited to 0 ... countMax.
int RecordKeyCount(const RecordKey& key, const void* record);
// Whether a key's condition lets it be present in a record (reading or
// writing); true for a key without a condition that governs that.
bool RecordKeyPresent(const RecordKey& key, const void* record, bool reading);

// One key alone, under `name` (a counted key's n-th name), element `element`
// of a counted key: what ReadRecordKeys and WriteRecordKeys do for it.
void ReadRecordKey(const RecordKey& key, const char* name, int element, SectionReader& in, void* record);
void WriteRecordKey(const RecordKey& key, const char* name, int element, SectionWriter& out, const void* record);

// The first key named `name` (letter case ignored) that the sections of
// records of `type` hold (any type's when `type` is negative); null when none.
const RecordKey* FindRecordKey(RecordKeys keys, const char* name, int type);
