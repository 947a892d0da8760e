// The fields of a record as a dialog, a column or a spreadsheet cell shows
// them, from the key table's descriptions (record_keys.h), without a window:
// a field part names one value a control shows (a whole key, one number of
// a triple, one choice's bits, one of a run of choices); the functions below
// give and take that value in the dialog's unit and form, say whether the
// part's rule enables it, name it, state the range a dialog refuses values
// outside of, and give and take a key's value in the text file's form.
//
//   const RecordKey* range = FindRecordKey(WeaponKind::Keys(), "SeekerRange", WDT_MISSILE);
//   ShownReal(WholeField(*range), record)          // 12.5: kilometres, the record holds 12500 m
//   StoreShownReal(WholeField(*range), 7, record)  // the record holds 7000 m
//   KeyFileText(*range, 0, record)                 // "7000.000000", as the writer writes it
//   PartEnabled(WholeField(*range), record)        // false while the guidance is "None"
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/record_keys.h"

// One value of a record field that one control shows.
struct FieldPart {
  enum Shape : uint8_t {
    kWhole,      // the key's value: a text, a number, a check (bool, flag, 0-or-1) or a list choice
    kComponent,  // one number of a triple (vector, angles, colour): `component`, of `element` when counted
    kChoice,     // the bits of choice `first` of a bit set (a token set, a flags word with choices): a check
    kChoiceRun,  // one of the choices `first` ... `first` + `count` - 1, each a bit: a list
  };
  const RecordKey* key = nullptr;
  Shape shape = kWhole;
  uint16_t element = 0;
  uint8_t component = 0;
  uint8_t first = 0, count = 0;
  // A rule of the part's own (a part of a flags word that another field
  // governs); without one the key's rule holds.
  KeyCondition when;
  // The part's name where the key has none for it (a run of choices).
  const char* label = nullptr;
};

FieldPart WholeField(const RecordKey& key);
FieldPart FieldComponent(const RecordKey& key, int component, int element = 0);
FieldPart FieldChoice(const RecordKey& key, int choice);
FieldPart FieldChoiceRun(const RecordKey& key, int first, int count, const char* label);

// What a part shows, and so the control it takes.
enum class FieldValue : uint8_t {
  kText,   // a text field, limited to the record field's bytes less the terminator
  kReal,   // a number field of real numbers
  kWhole,  // a number field of whole numbers (16-bit ones refused outside their range)
  kCheck,  // a check box
  kList,   // a drop-down list of the choices' dialog names
  kNone,   // nothing one control shows (a whole bit set or triple)
};
FieldValue ValueOf(const FieldPart& part);

// ---- the value in the dialog's form (the record in its own) --------------------------

// A text part's bytes up to the terminator, and the text stored cut to the
// field (never inside a character).
std::string PartText(const FieldPart& part, const void* record);
void StorePartText(const FieldPart& part, std::string_view text, void* record);
// A real number in the dialog's unit (kilometres, grams), and a value in that
// unit stored in the record's.
float ShownReal(const FieldPart& part, const void* record);
void StoreShownReal(const FieldPart& part, float shown, void* record);
// A whole number widened to 32 bits; stored limited to the range where a
// dialog limits it (a count), and a 16-bit field keeps the low 16 bits.
int32_t PartWhole(const FieldPart& part, const void* record);
void StorePartWhole(const FieldPart& part, int32_t value, void* record);
// A check: a bool, a flag bit, a 0-or-1 number, a choice's bits.
bool PartChecked(const FieldPart& part, const void* record);
void StorePartCheck(const FieldPart& part, bool checked, void* record);
// A list: the entries (the choices' dialog names), the entry the record's
// value shows (-1: none), and an entry stored (-1: none chosen) as the
// key's description says (RecordKey::unlistedAsFirst).
std::vector<std::string> PartEntries(const FieldPart& part);
int PartSelection(const FieldPart& part, const void* record);
void StorePartSelection(const FieldPart& part, int entry, void* record);
// The bytes a text part takes at most (its field less the terminator).
int PartTextLimit(const FieldPart& part);

// ---- rules, names and limits -----------------------------------------------------------

// The part's rule (its own or its key's), and whether it governs this.
const KeyCondition& PartCondition(const FieldPart& part);
// Enabled in a dialog: the rule holds (or there is none).
bool PartEnabled(const FieldPart& part, const void* record);
// Whether a dialog loads the record's value into the control (else it shows
// zero or empty) and stores the control's value into a record.
bool PartLoaded(const FieldPart& part, const void* record);
bool PartStored(const FieldPart& part, const void* record);
// Where the part's value lies in the record: the field's offset and size,
// and the bits of it the part holds (all for a whole field).
struct PartPlace {
  size_t offset;
  size_t size;
  uint32_t bits;
};
PartPlace PlaceOf(const FieldPart& part);
// Whether storing `part` may change what `condition` tests.
bool PartDrives(const FieldPart& part, const KeyCondition& condition);

// The part's name for lists and messages: its label without a trailing
// colon, a component's with the component ("Gun Fire Color ( R - G - B ),
// Red"), a choice's its dialog name.
std::string PartName(const FieldPart& part);
// The range a dialog refuses values outside of (16-bit numbers, colours);
// false when it takes any value it can parse.
bool PartRefusesOutside(const FieldPart& part, double* lo, double* hi);
// The refusal of a value outside that range: "Enter a whole number from
// -32768 to 32767." for a whole field (the dialog puts the field's name in
// front), "Gun Fire Color ( R - G - B ), Red: enter a number from 0 to 1."
// for a component.
std::string RangeRefusal(const FieldPart& part);

// The keys a dialog shows (those with a label) that the sections of records
// of `type` hold, in table order.
std::vector<const RecordKey*> ShownKeys(RecordKeys keys, int type);

// ---- the value in the text file's form ----------------------------------------------------

// The text the writer writes for the key of the record (element `element`
// of a counted key): six decimals, TRUE/FALSE, tokens, degrees; "" for a
// key the writer writes no text for (a token key whose value is none of its
// tokens).
std::string KeyFileText(const RecordKey& key, int element, const void* record);
// Reads `text` into the record as the reader reads the key from a file
// (limits, cuts, tokens, a bit set OR-ed into the field as the reader does).
void ReadKeyFileText(const RecordKey& key, int element, const char* text, void* record);
