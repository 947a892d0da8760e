// One value set on many records at once, without a window: the fields a
// selection of records offers (by their dialog labels, with units), and a
// value typed once taken for each record exactly as that field's dialog takes
// it (field_text.h): the same parsing, units, limits and messages. A record
// whose dialog would not store the field (its type has no such field, or the
// field's rule disables it for the record) does not have it and is left alone.
//
//   std::vector<SetFieldChoice> fields = SetFieldChoices(WeaponKind::Keys(), records);
//   SetFieldPlan plan;
//   if (!PlanSetField(fields[i], SetFieldMode::kAdd, "25", records, names, &plan, &message)) ...;
//   for (size_t r : plan.records) ApplySetField(plan, record r, its type)  // in the document's one undo step
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/record_fields.h"

enum class SetFieldMode { kSetTo, kAdd, kMultiply };

// One record as Set Field sees it.
struct SetFieldRecord {
  const void* record;
  int type;
};

// A field offered: its parts (one per key that describes it: a key may be
// described once per group of types, as "SeekerRange" is for bombs and for
// missiles), its name for the drop-down ("Mass (kg)", or "Mass (kg) (3 of 5)"
// when only some of the records have it), how many have it.
struct SetFieldChoice {
  std::vector<FieldPart> parts;
  std::string name;   // "Mass (kg)"
  std::string label;  // the name, with "(3 of 5)" when only some have it
  int having = 0;
  // The part that describes the field for records of `type`; null: none.
  const FieldPart* PartFor(int type) const;
  const FieldPart& Part() const { return parts.front(); }
};

// Whether a record has the part: its type's dialog shows the key and the
// part's rule lets the dialog store it.
bool RecordHasPart(const FieldPart& part, const void* record, int type);

// The fields at least one of the records has, in key-table order: each
// labelled key's whole value, a triple's three numbers, a bit set's choices
// (check boxes). The record's name (`TypeName`) and its type
// (`WeaponDataType`) are not offered.
std::vector<SetFieldChoice> SetFieldChoices(RecordKeys keys, const std::vector<SetFieldRecord>& records);

// Whether a mode applies to a part: Set to always, Add and Multiply by to numbers.
bool ModeFits(const FieldPart& part, SetFieldMode mode);

// What a Set Field will do: the part, the mode, the value as typed and, for
// Add and Multiply, the number it adds or multiplies by.
struct SetFieldPlan {
  SetFieldChoice field;
  SetFieldMode mode = SetFieldMode::kSetTo;
  std::string text;
  double operand = 0;
  std::vector<size_t> records;  // the indexes of the records that have the part
};

// Checks the value for every record that has the part, without changing any:
// the value parsed and limited as the field's dialog would, and for Add and
// Multiply each record's result within the field's limits (whole numbers
// rounded half away from zero). False with the dialog's message otherwise;
// a refused result names its record first ("Kestrel AM-3: Seeker Range (km):
// enter ..."). `names`: the records' names, in the order of `records`.
bool PlanSetField(const SetFieldChoice& field, SetFieldMode mode, std::string_view text,
                  const std::vector<SetFieldRecord>& records, const std::vector<std::string>& names, SetFieldPlan* plan,
                  std::string* message);

// Stores the planned value into one of the planned records, of `type`;
// true when stored.
bool ApplySetField(const SetFieldPlan& plan, void* record, int type);

// What a confirmed dialog derives from the field set, and nothing else:
// `record` (`size` bytes) held `original` before the value was stored. The
// finishing rule runs on copies of both; each aligned 4-byte word that it
// derives differently for the two is taken as it derives it for the new
// record; every other byte stays as the record holds it. The copies have
// `room` bytes (the record structure's whole size) for the rule to work in.
void FinishDerivedWords(const void* original, void* record, size_t size, size_t room, void (*finish)(void* record));

// The preview line: "Mass (kg) of 5 weapons: 227 … 985 → 250" (the values
// the records hold now, lowest to highest, and what they will hold);
// `count` is what the records are called ("5 weapons").
std::string SetFieldPreview(const SetFieldChoice& field, SetFieldMode mode, std::string_view text,
                            const std::vector<SetFieldRecord>& records, const std::string& count);
