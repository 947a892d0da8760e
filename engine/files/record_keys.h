// The key table of a record kind: every key its sections hold in the text
// data file, described once, in the order the writer writes them. For each
// key: its name, the record field it fills, its value form, when a section
// holds it (by record type, by a flag field, or counted like
// "Rocket%02dPosition"), and the values a dialog offers for it (a list of
// choices or a range). The reader and the writer both walk the table
// (ReadRecordKeys, WriteRecordKeys), so a key is named in one place; a
// checker can walk it too, for the ranges and lists.
//
//   constexpr RecordKey kFooKeys[] = {
//       TextKey("Name", RECORD_FIELD(Foo, Name)),
//       IntKey("Count", RECORD_FIELD(Foo, Count)).Range(0, 8, kClampOnRead),
//       VectorKey("Spot%02d", RECORD_FIELD(Foo, Spots), RECORD_FIELD(Foo, Count)),  // Spot01 ... SpotCount
//       BoolKey("Lit", RECORD_FIELD(Foo, Lit)),
//       TextKey("Lamp", RECORD_FIELD(Foo, Lamp)).When(RECORD_FIELD(Foo, Lit)),
//   };
//
// RECORD_FIELD carries the field's type, so each form accepts only fields of
// its own type (a float key cannot be pointed at an integer).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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

// One value a key may hold, with its name in a dialog (or its token in the file).
struct KeyChoice {
  uint32_t value;
  const char* label;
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

enum KeyRangeUse : uint8_t {
  kOfferedRange = 0,  // what a dialog accepts; the reader takes any value
  kClampOnRead = 1,   // the reader also limits the value to the range
};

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
  // Present only when the int16_t or int32_t field at `whenOffset` is not 0;
  // with `whenReadingOnly` the key is written always and only its reading
  // depends on the field. -1: no such condition.
  int32_t whenOffset = -1;
  uint8_t whenSize = 0;
  bool whenReadingOnly = false;
  // Counted: the key is present for n = 1 ... the int32_t at `countOffset`
  // (limited to 0 ... countMax), element n - 1 of the field, each element
  // `size` bytes after the one before. Consecutive counted keys of one count
  // form a group written n by n. -1: not counted.
  int32_t countOffset = -1;
  uint16_t countMax = 0;
  // What a dialog offers: its choices (drop-down entries, bits, tokens) ...
  const KeyChoice* choices = nullptr;
  uint16_t choiceCount = 0;
  // ... or a range of numbers.
  bool ranged = false;
  KeyRangeUse rangeUse = kOfferedRange;
  double min = 0, max = 0;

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
  template <typename T>
  constexpr RecordKey When(RecordField<T> field) const {
    static_assert(std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>, "a condition is a 16- or 32-bit integer");
    RecordKey k = *this;
    k.whenOffset = static_cast<int32_t>(field.offset);
    k.whenSize = sizeof(T);
    return k;
  }
  template <typename T>
  constexpr RecordKey WhenReading(RecordField<T> field) const {
    RecordKey k = When(field);
    k.whenReadingOnly = true;
    return k;
  }
  template <size_t N>
  constexpr RecordKey Choices(const KeyChoice (&list)[N], size_t count = N) const {
    RecordKey k = *this;
    k.choices = list;
    k.choiceCount = static_cast<uint16_t>(count < N ? count : N);
    return k;
  }
  constexpr RecordKey Range(double lo, double hi, KeyRangeUse use = kOfferedRange) const {
    RecordKey k = *this;
    k.ranged = true;
    k.rangeUse = use;
    k.min = lo;
    k.max = hi;
    return k;
  }

  std::span<const KeyChoice> ChoiceList() const { return {choices, choiceCount}; }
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
  return record_keys_detail::Plain(name, KeyForm::kVector, f);
}
constexpr RecordKey ColorKey(const char* name, RecordField<float[3]> f) {
  return record_keys_detail::Plain(name, KeyForm::kColor, f).Range(0, 1, kClampOnRead);
}
// Counted vectors and angles: element n - 1 of the array for n = 1 ... count.
template <size_t N>
constexpr RecordKey VectorKey(const char* format, RecordField<float[N][3]> f, RecordField<int32_t> count) {
  return record_keys_detail::Counted(format, KeyForm::kVector, f, count);
}
template <size_t N>
constexpr RecordKey AnglesKey(const char* format, RecordField<float[N][3]> f, RecordField<int32_t> count) {
  return record_keys_detail::Counted(format, KeyForm::kAngles, f, count);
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
// Whether a key's condition field lets it be present in a record (reading
// or writing); true for a key without one.
bool RecordKeyPresent(const RecordKey& key, const void* record, bool reading);
