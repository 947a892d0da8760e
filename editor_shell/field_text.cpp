#include "editor_shell/field_text.h"

#include <vector>

#include "platform/case_fold.h"
#include "platform/dialog/dialog_text.h"
#include "platform/dialog/field_messages.h"

namespace {

// The refusal named by the part, as the data exchange names a field's.
bool Refuse(const FieldPart& part, std::string_view refusal, std::string* message) {
  if (message != nullptr) *message = dlg::WithFieldName(PartName(part), refusal);
  return false;
}

// A range's refusal, which names a component itself.
bool RefuseRange(const FieldPart& part, std::string* message) {
  const std::string refusal = RangeRefusal(part);
  if (dlg::NamesField(refusal)) {
    if (message != nullptr) *message = refusal;
    return false;
  }
  return Refuse(part, refusal, message);
}

}  // namespace

std::string ShownText(const FieldPart& part, const void* record) {
  switch (ValueOf(part)) {
    case FieldValue::kText: return PartText(part, record);
    case FieldValue::kReal: return dlg::FormatReal(ShownReal(part, record));
    case FieldValue::kWhole: return dlg::FormatInt(PartWhole(part, record));
    case FieldValue::kCheck: return PartChecked(part, record) ? "1" : "0";
    case FieldValue::kList: {
      const std::vector<std::string> entries = PartEntries(part);
      const int entry = PartSelection(part, record);
      return entry >= 0 && entry < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(entry)] : "";
    }
    case FieldValue::kNone: break;
  }
  return std::string();
}

bool StoreShownText(const FieldPart& part, std::string_view text, void* record, std::string* message) {
  double lo = 0, hi = 0;
  const bool ranged = PartRefusesOutside(part, &lo, &hi);
  switch (ValueOf(part)) {
    case FieldValue::kText: StorePartText(part, text, record); return true;
    case FieldValue::kReal: {
      const auto value = dlg::ParseFloat(text);
      if (!value) return Refuse(part, dlg::NumberRefusal(text, true), message);
      if (ranged && (*value < lo || *value > hi)) return RefuseRange(part, message);
      StoreShownReal(part, *value, record);
      return true;
    }
    case FieldValue::kWhole: {
      const auto value = dlg::ParseInt(text);
      if (!value) return Refuse(part, dlg::NumberRefusal(text, false), message);
      if (ranged && (*value < lo || *value > hi)) return RefuseRange(part, message);
      StorePartWhole(part, *value, record);
      return true;
    }
    case FieldValue::kCheck:
      if (text != "1" && text != "0") return Refuse(part, "Enter 1 or 0.", message);
      StorePartCheck(part, text == "1", record);
      return true;
    case FieldValue::kList: {
      const std::vector<std::string> entries = PartEntries(part);
      for (size_t i = 0; i < entries.size(); ++i) {
        if (::EqualIgnoringCase(entries[i], text)) {
          StorePartSelection(part, static_cast<int>(i), record);
          return true;
        }
      }
      return Refuse(part, "Choose one of the list's entries.", message);
    }
    case FieldValue::kNone: break;
  }
  return Refuse(part, "No dialog field takes this value.", message);
}
