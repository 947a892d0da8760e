// Data exchange: moving values between a dialog's controls and the program's
// variables, with the checks and messages of a refused value.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_host.h"
#include "platform/dialog/dialog_internal.h"
#include "platform/dialog/dialog_text.h"
#include "platform/dialog/field_messages.h"

namespace dlg {

using detail::Misuse;

// ---- Data exchange ----

Control* DataExchange::Get(int id, Kind kind, const char* what) {
  Control& c = dlg_.Item(id);
  // Radio buttons pass a check exchange, and statics accept a text exchange only; any other
  // mismatch is reported through Misuse.
  bool ok = c.GetKind() == kind ||
            (kind == Kind::CheckBox && c.GetKind() == Kind::RadioButton) ||
            (kind == Kind::Edit && c.GetKind() == Kind::Static && std::string_view(what) == "text");
  if (!ok)
    Misuse("dialog '" + dlg_.GetTemplate().caption + "': " + what + " exchange with control " +
           std::to_string(id) + " of another kind");
  return &c;
}

void DataExchange::Text(int id, std::string& value) {
  // After a failure, each call returns without touching the value or the control.
  if (failed_) return;
  Control* c = Get(id, Kind::Edit, "text");
  if (saving_) value = c->Text();
  else c->SetText(value);
}

void DataExchange::Int(int id, int32_t& value) {
  if (failed_) return;
  Control* c = Get(id, Kind::Edit, "whole-number");
  if (!saving_) {
    c->SetText(FormatInt(value));
    return;
  }
  auto v = ParseInt(c->Text());
  // On a refused number the variable keeps its old value.
  if (!v) return FailNumber(id, *c, false);
  value = *v;
}

// A field left as it was filled gives back the very value it was filled
// with, not the value its shown text rounds to.
template <typename T, typename Parse>
void DataExchange::RealValue(int id, T& value, Parse parse) {
  if (failed_) return;
  Control* c = Get(id, Kind::Edit, "real-number");
  if (!saving_) {
    c->SetText(FormatReal(value));
    // SetText has just cleared filled_, so the value must be stored after it.
    c->filled_ = value;
    return;
  }
  // While the user has not edited the field since it was filled, the stored value comes back
  // unrounded. A float passes through the double and back.
  if (!c->UserChanged() && c->filled_) {
    value = static_cast<T>(*c->filled_);
    return;
  }
  auto v = parse(c->Text());
  if (!v) return FailNumber(id, *c, true);
  value = *v;
}

void DataExchange::Real(int id, float& value) { RealValue(id, value, ParseFloat); }

void DataExchange::Real(int id, double& value) { RealValue(id, value, ParseReal); }

void DataExchange::Check(int id, int& value) {
  if (failed_) return;
  Control* c = Get(id, Kind::CheckBox, "check");
  if (saving_) value = c->Check();
  else c->SetCheck(value);
}

void DataExchange::Radio(int firstId, int& index) {
  if (failed_) return;
  Get(firstId, Kind::RadioButton, "radio");
  // The group: consecutive radio buttons from firstId up to the next group start.
  const auto& all = dlg_.Controls();
  size_t start = 0;
  while (start < all.size() && all[start]->Id() != firstId) ++start;
  int n = 0, found = -1;
  for (size_t i = start; i < all.size(); ++i, ++n) {
    Control& c = *all[i];
    // The group ends at the first non-radio control or at the next group start. For three radios
    // followed by a button, n runs 0, 1, 2.
    if (c.GetKind() != Kind::RadioButton || (i > start && c.Tpl().groupStart)) break;
    if (saving_) {
      // The first checked button wins, and none checked gives -1. When loading, an index outside
      // the group unchecks every button.
      if (c.Check() && found < 0) found = n;
    } else {
      c.SetCheck(n == index ? 1 : 0);
    }
  }
  if (saving_) index = found;
}

void DataExchange::ListIndex(int id, int& index) {
  if (failed_) return;
  Control* c = Get(id, Kind::DropDown, "list");
  if (saving_) index = c->Selection();
  else c->SetSelection(index);
}

bool DataExchange::Require(bool ok, int id, std::string_view message) {
  // Loading accepts anything and returns true; after a failure it returns false without checking.
  if (!saving_ || failed_) return !failed_;
  if (!ok) Fail(id, message);
  return ok;
}

bool DataExchange::IntRange(int id, int32_t value, int32_t lo, int32_t hi,
                            std::string_view message) {
  return Require(value >= lo && value <= hi, id, message);
}

bool DataExchange::RealRange(int id, float value, float lo, float hi, std::string_view message) {
  return Require(value >= lo && value <= hi, id, message);
}

std::string DataExchange::FieldMessage(const ControlTemplate& field, std::string_view message) {
  return NamesField(message) ? std::string(message) : WithFieldName(field.FieldName(), message);
}

void DataExchange::FailNumber(int id, const Control& c, bool real) {
  FailNamed(id, WithFieldName(c.Tpl().FieldName(), NumberRefusal(c.Text(), real)));
}

void DataExchange::Fail(int id, std::string_view message) {
  if (failed_) return;
  FailNamed(id, FieldMessage(dlg_.Item(id).Tpl(), message));
}

void DataExchange::FailNamed(int id, const std::string& message) {
  if (failed_) return;
  // The flag is set first, so one exchange shows at most one message and focuses only the first
  // refused field.
  failed_ = true;
  dlg_.MessageBox(message, dlg_.Caption(), MB_OK | MB_ICONEXCLAMATION);
  dlg_.SetFocusTo(id);
}

bool DataExchange::UserChanged(int id) const { return dlg_.Item(id).UserChanged(); }

}  // namespace dlg
