/*
 * Builds, checks and applies one value over many raw record buffers. SetFieldChoices turns
 * labelled keys into named choices, merges keys with the same name and shape into one choice, and
 * counts how many records have each. PlanSetField then checks the typed value against every record
 * that has the field without writing anything. ApplySetField writes to one record at a time and
 * recomputes each result from that record's current bytes. Real fields are worked in their held
 * unit and turned into the shown unit only for the limit check; whole fields are worked in the
 * shown unit and rounded.
 */
#include "editor_shell/set_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "editor_shell/field_text.h"
#include "platform/dialog/dialog_text.h"
#include "platform/dialog/field_messages.h"

namespace {

// Only real and whole values count as numbers: these are the parts that Add and Multiply accept
// and that the preview shows as a range.
bool IsNumber(const FieldPart& part) {
  const FieldValue v = ValueOf(part);
  return v == FieldValue::kReal || v == FieldValue::kWhole;
}

bool SamePart(const FieldPart& a, const FieldPart& b) {
  return a.key == b.key && a.shape == b.shape && a.element == b.element && a.component == b.component &&
         a.first == b.first && a.count == b.count;
}

// The parts a dialog shows of one key, as Set Field offers them.
std::vector<FieldPart> PartsOf(const RecordKey& key) {
  std::vector<FieldPart> parts;
  if (key.countOffset >= 0) return parts;  // counted runs (positions, rows) are edited one by one
  if (std::strcmp(key.name, "TypeName") == 0 || std::strcmp(key.name, "WeaponDataType") == 0) return parts;
  const FieldPart whole = WholeField(key);
  // A key with an editable whole value gives one part; failing that, a vector, angles or colour
  // key gives its three components, a key with choices gives one part per choice, and any other
  // key gives none.
  if (ValueOf(whole) != FieldValue::kNone) {
    parts.push_back(whole);
  } else if (key.form == KeyForm::kVector || key.form == KeyForm::kAngles || key.form == KeyForm::kColor) {
    for (int c = 0; c < 3; ++c) parts.push_back(FieldComponent(key, c));
  } else if (key.choices != nullptr) {
    for (int c = 0; c < key.choiceCount; ++c) parts.push_back(FieldChoice(key, c));
  }
  return parts;
}

std::string ChoiceLabel(const FieldPart& part) {
  // A choice part is labelled "<whole field name>: <choice name>", so the check box is shown under
  // its key's field.
  if (part.shape == FieldPart::kChoice) return PartName(WholeField(*part.key)) + ": " + PartName(part);
  return PartName(part);
}

// The value a number part holds in the dialog's unit.
double NumberOf(const FieldPart& part, const void* record) {
  // Reals come back as the shown, converted value and whole numbers as the stored integer; both
  // are widened to double.
  return ValueOf(part) == FieldValue::kReal ? static_cast<double>(ShownReal(part, record))
                                            : static_cast<double>(PartWhole(part, record));
}

// What Add or Multiply gives for one value.
double Result(const FieldPart& part, SetFieldMode mode, double value, double operand) {
  // For example, Add 2.5 to a whole 3 gives 5.5, which becomes 6, and Multiply -3 by 1.5 gives
  // -4.5, which becomes -5.
  const double r = mode == SetFieldMode::kAdd ? value + operand : value * operand;
  // Whole numbers round half away from zero.
  return ValueOf(part) == FieldValue::kWhole ? std::round(r) : r;
}

// Real numbers are added and multiplied in the unit the record holds them
// in, so that 12.5 km + 1.5 km is exactly the 14000 m a dialog stores for
// "14" (the shown value of a converted field is itself rounded).
float HeldReal(const FieldPart& part, const void* record) {
  float v;
  // The float is copied byte by byte from the part's offset, so the record buffer does not need
  // float alignment.
  std::memcpy(&v, static_cast<const uint8_t*>(record) + PlaceOf(part).offset, sizeof v);
  return v;
}

// The held form of a value in the dialog's unit.
float HeldOf(const FieldPart& part, double shown) {
  const PartPlace place = PlaceOf(part);
  // A zeroed scratch buffer that just reaches the end of the part lets StoreShownReal convert into
  // the held unit without touching any record; the held float is then read back from it.
  std::vector<uint8_t> scratch(place.offset + place.size, 0);
  StoreShownReal(part, static_cast<float>(shown), scratch.data());
  return HeldReal(part, scratch.data());
}

// The shown form of a held value.
double ShownOf(const FieldPart& part, float held) {
  const PartPlace place = PlaceOf(part);
  // This is the reverse of HeldOf: the held float is placed in a zeroed scratch buffer and
  // ShownReal converts it to the shown unit.
  std::vector<uint8_t> scratch(place.offset + place.size, 0);
  std::memcpy(scratch.data() + place.offset, &held, sizeof held);
  return ShownReal(part, scratch.data());
}

float HeldResult(const FieldPart& part, SetFieldMode mode, const void* record, double operand) {
  const double held = HeldReal(part, record);
  // Add first turns the operand into the held unit, as in the 1.5 km example above. Multiply
  // applies the factor to the held value directly. Either result is narrowed to float.
  return static_cast<float>(mode == SetFieldMode::kAdd ? held + HeldOf(part, operand) : held * operand);
}

// The refusal of a result outside what the field takes; "" when it fits.
std::string ResultRefusal(const FieldPart& part, double result) {
  double lo = 0, hi = 0;
  // A field with a range refuses any result outside lo..hi, ends included. The range message gets
  // the field name put in front unless it already names the field.
  if (PartRefusesOutside(part, &lo, &hi)) {
    if (result >= lo && result <= hi) return std::string();
    const std::string refusal = RangeRefusal(part);
    return dlg::NamesField(refusal) ? refusal : dlg::WithFieldName(PartName(part), refusal);
  }
  // Whole fields without a range of their own must fit in int32_t, because ApplySetField stores
  // the result through a cast to int32_t.
  if (ValueOf(part) == FieldValue::kWhole) {
    if (result >= std::numeric_limits<int32_t>::min() && result <= std::numeric_limits<int32_t>::max())
      return std::string();
    return dlg::WithFieldName(PartName(part), "Enter a whole number from -2147483648 to 2147483647.");
  }
  // Reals without a range are refused only when the result is not finite once narrowed to float;
  // for example, 1e39 fits in a double but becomes infinity as a float.
  if (!std::isfinite(static_cast<float>(result)))
    return dlg::WithFieldName(PartName(part), dlg::NumberRefusal("", true));
  return std::string();
}

}  // namespace

// The key needs a label and must be held by the record's type, and the part's rules must both
// enable it and let it be stored for this record's bytes.
bool RecordHasPart(const FieldPart& part, const void* record, int type) {
  return part.key->label != nullptr && part.key->HeldBy(type) && PartEnabled(part, record) &&
         PartStored(part, record);
}

const FieldPart* SetFieldChoice::PartFor(int type) const {
  // The parts are in key-table order, so the first key held by the type is the one that describes
  // the field for it.
  for (const FieldPart& part : parts)
    if (part.key->HeldBy(type)) return &part;
  return nullptr;
}

namespace {
// Whether the record has the field, and through which part.
const FieldPart* HavingPart(const SetFieldChoice& field, const SetFieldRecord& r) {
  const FieldPart* part = field.PartFor(r.type);
  return part != nullptr && RecordHasPart(*part, r.record, r.type) ? part : nullptr;
}
}  // namespace

std::vector<SetFieldChoice> SetFieldChoices(RecordKeys keys, const std::vector<SetFieldRecord>& records) {
  std::vector<SetFieldChoice> choices;
  for (const RecordKey& key : keys) {
    // A key without a label has no dialog field, so it offers nothing.
    if (key.label == nullptr) continue;
    for (const FieldPart& part : PartsOf(key)) {
      const std::string name = ChoiceLabel(part);
      // A key described again for other types joins the field it describes.
      auto same = std::find_if(choices.begin(), choices.end(), [&](const SetFieldChoice& c) {
        const FieldPart& p = c.Part();
        return c.name == name && std::strcmp(p.key->name, key.name) == 0 && p.shape == part.shape &&
               p.component == part.component && p.first == part.first && ValueOf(p) == ValueOf(part);
      });
      if (same != choices.end()) same->parts.push_back(part);
      else choices.push_back(SetFieldChoice{{part}, name, name, 0});
    }
  }
  std::vector<SetFieldChoice> offered;
  for (SetFieldChoice& c : choices) {
    // A record counts once if any part of the choice applies to it. Choices that no record has are
    // dropped. Choices that only some records have get " (3 of 5)" added to the label, while the
    // name stays bare for the preview.
    for (const SetFieldRecord& r : records)
      if (HavingPart(c, r) != nullptr) ++c.having;
    if (c.having == 0) continue;
    if (c.having < static_cast<int>(records.size()))
      c.label += " (" + std::to_string(c.having) + " of " + std::to_string(records.size()) + ")";
    offered.push_back(std::move(c));
  }
  return offered;
}

bool ModeFits(const FieldPart& part, SetFieldMode mode) { return mode == SetFieldMode::kSetTo || IsNumber(part); }

bool PlanSetField(const SetFieldChoice& field, SetFieldMode mode, std::string_view text,
                  const std::vector<SetFieldRecord>& records, const std::vector<std::string>& names, SetFieldPlan* plan,
                  std::string* message) {
  SetFieldPlan out;
  out.field = field;
  out.mode = mode;
  out.text = std::string(text);
  // The indexes point into `records`, so the same indexes also pick entries from `names` and from
  // the caller's records.
  for (size_t i = 0; i < records.size(); ++i)
    if (HavingPart(field, records[i]) != nullptr) out.records.push_back(i);
  const FieldPart& part = field.Part();
  // Only the first part is checked; the merge rule gives every part of a choice the same value
  // kind, so the answer holds for all of them.
  if (!ModeFits(part, mode)) {
    if (message != nullptr) *message = dlg::WithFieldName(PartName(part), "Only Set to applies to this field.");
    return false;
  }
  if (mode == SetFieldMode::kSetTo) {
    // Taken as the field's dialog takes it, into a scratch copy of the
    // field's bytes in each record that has it: the records are not touched.
    for (size_t i : out.records) {
      // Each record uses its own part, because the keys for different types may place the field
      // differently. The deref cannot be null, because out.records only holds indexes whose
      // HavingPart was non-null. The first refusal ends the plan with StoreShownText's message.
      const FieldPart& own = *HavingPart(field, records[i]);
      const PartPlace place = PlaceOf(own);
      std::vector<uint8_t> scratch(place.offset + place.size, 0);
      std::memcpy(scratch.data(), records[i].record, scratch.size());
      if (!StoreShownText(own, text, scratch.data(), message)) return false;
    }
  } else {
    // Add takes a whole number for a whole field; Multiply any number.
    const bool whole = ValueOf(part) == FieldValue::kWhole && mode == SetFieldMode::kAdd;
    // For example, "2.5" is refused for Add on a whole field but taken for Multiply, whose result
    // is then rounded.
    if (whole) {
      const auto v = dlg::ParseInt(text);
      if (!v) {
        if (message != nullptr) *message = dlg::WithFieldName(PartName(part), dlg::NumberRefusal(text, false));
        return false;
      }
      out.operand = *v;
    } else {
      const auto v = dlg::ParseReal(text);
      if (!v) {
        if (message != nullptr) *message = dlg::WithFieldName(PartName(part), dlg::NumberRefusal(text, true));
        return false;
      }
      out.operand = *v;
    }
    for (size_t i : out.records) {
      const FieldPart& own = *HavingPart(field, records[i]);
      // Reals go through the held unit and back to shown for the limit check, while whole numbers
      // are worked and rounded in shown units. One record out of range refuses the whole plan.
      const double result = ValueOf(own) == FieldValue::kReal
                                ? ShownOf(own, HeldResult(own, mode, records[i].record, out.operand))
                                : Result(own, mode, NumberOf(own, records[i].record), out.operand);
      const std::string refusal = ResultRefusal(own, result);
      if (!refusal.empty()) {
        // The refused record is named by its entry in `names` when there is one; otherwise the
        // message stands alone.
        if (message != nullptr) *message = (i < names.size() ? names[i] + ": " : std::string()) + refusal;
        return false;
      }
    }
  }
  // `plan` is written only on success, so a refused call leaves the caller's plan as it was.
  if (plan != nullptr) *plan = std::move(out);
  return true;
}

bool ApplySetField(const SetFieldPlan& plan, void* record, int type) {
  // The part is found again from this record's type and bytes. A record that no longer has the
  // field is left untouched, and the call returns false.
  const FieldPart* own = HavingPart(plan.field, SetFieldRecord{record, type});
  if (own == nullptr) return false;
  const FieldPart& part = *own;
  // Set to parses the planned text again, straight into the record, with no message.
  if (plan.mode == SetFieldMode::kSetTo) return StoreShownText(part, plan.text, record, nullptr);
  if (ValueOf(part) == FieldValue::kReal) {
    // The result is worked from the record's current bytes, so applying the same Add twice adds
    // twice. A result that now falls outside the limits is not stored.
    const float held = HeldResult(part, plan.mode, record, plan.operand);
    if (!ResultRefusal(part, ShownOf(part, held)).empty()) return false;
    std::memcpy(static_cast<uint8_t*>(record) + PlaceOf(part).offset, &held, sizeof held);
    return true;
  }
  const double result = Result(part, plan.mode, NumberOf(part, record), plan.operand);
  if (!ResultRefusal(part, result).empty()) return false;
  // The ResultRefusal check just above keeps the result within int32_t, so this cast is in range.
  StorePartWhole(part, static_cast<int32_t>(result), record);
  return true;
}

void FinishDerivedWords(const void* original, void* record, size_t size, size_t room, void (*finish)(void* record)) {
  // Both copies are zero-padded to max(size, room) so that `finish` may write past `size`. Only
  // the first `size` bytes are compared and copied back.
  std::vector<uint8_t> before(std::max(size, room), 0), after(std::max(size, room), 0);
  auto* live = static_cast<uint8_t*>(record);
  std::memcpy(before.data(), original, size);
  std::memcpy(after.data(), live, size);
  finish(before.data());
  finish(after.data());
  // The record is walked in 4-byte words from offset 0, with a short tail compared as it is: size
  // 10 gives words at 0 and 4 and a 2-byte tail at 8. A word is written back only when finishing
  // the original and the changed record give different results there.
  for (size_t at = 0; at < size; at += 4) {
    const size_t n = std::min<size_t>(4, size - at);
    if (std::memcmp(&before[at], &after[at], n) != 0) std::memcpy(live + at, &after[at], n);
  }
}

std::string SetFieldPreview(const SetFieldChoice& field, SetFieldMode mode, std::string_view text,
                            const std::vector<SetFieldRecord>& records, const std::string& count) {
  std::string line = field.name + " of " + count + ": ";
  // Each record that has the field, with the part that describes it there.
  std::vector<std::pair<const FieldPart*, const void*>> having;
  for (const SetFieldRecord& r : records)
    if (const FieldPart* part = HavingPart(field, r)) having.emplace_back(part, r.record);
  // When no record has the field, the line ends after the colon.
  if (having.empty()) return line;
  const FieldPart& part = *having.front().first;
  const char* kEllipsis = " \u2026 ";
  const char* kArrow = " \u2192 ";
  if (IsNumber(part)) {
    // The current range reads each record through its own part, but the results and their rounding
    // use the first record's part.
    double lo = NumberOf(part, having.front().second), hi = lo;
    for (const auto& [p, r] : having) {
      lo = std::min(lo, NumberOf(*p, r));
      hi = std::max(hi, NumberOf(*p, r));
    }
    line += lo == hi ? dlg::FormatReal(lo) : dlg::FormatReal(lo) + kEllipsis + dlg::FormatReal(hi);
    // Set to shows the text as typed, without parsing it.
    if (mode == SetFieldMode::kSetTo) return line + kArrow + std::string(text);
    const std::optional<double> operand = dlg::ParseReal(text);
    // An operand that does not parse shows "?" in place of a result.
    if (!operand) return line + kArrow + "?";
    // For a fixed operand the result moves one way as the value moves, so working both ends and
    // ordering them gives the result range. A negative factor swaps the ends: 227 … 985 multiplied
    // by -1 gives -985 … -227.
    const double a = Result(part, mode, lo, *operand), b = Result(part, mode, hi, *operand);
    const double rlo = std::min(a, b), rhi = std::max(a, b);
    return line + kArrow + (rlo == rhi ? dlg::FormatReal(rlo) : dlg::FormatReal(rlo) + kEllipsis + dlg::FormatReal(rhi));
  }
  // Fields that are not numbers show their common text, "(empty)" when that text is empty, or
  // "various" when the records differ.
  const std::string first = ShownText(part, having.front().second);
  bool same = true;
  for (const auto& [p, r] : having) same = same && ShownText(*p, r) == first;
  line += same ? (first.empty() ? std::string("(empty)") : first) : std::string("various");
  return line + kArrow + std::string(text);
}
