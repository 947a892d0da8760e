// Data exchange: moving values between a dialog's members and its controls,
// with the validation and messages of refused input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog/dialog_template.h"

namespace dlg {

class Control;
class Dialog;

// Members <-> controls. Loading (Saving() false) fills the controls; saving
// reads and validates them. The first failure shows its message, puts the
// focus on that control and turns every later call of the same exchange into
// a no-op; UpdateData then returns false.
//
// Every message names its field: "Ammo Wt (g): enter a number.". A message
// of the dialog's own that already names a field ("Red: enter a number from
// 0 to 1.") is shown as it is; any other gets the field's name in front.
// A real number typed with a decimal comma ("0,9") is refused with a hint to
// use the point: numbers never follow the user's locale.
class DataExchange {
 public:
  DataExchange(Dialog& dlg, bool saving) : dlg_(dlg), saving_(saving) {}
  bool Saving() const { return saving_; }
  bool Failed() const { return failed_; }

  void Text(int id, std::string& value);  // bytes as they are; see Control::SetText
  void Int(int id, int32_t& value);       // decimal, "<name>: enter a whole number."
  void Real(int id, float& value);        // "%g"-form, "C" locale, "<name>: enter a number."
  void Real(int id, double& value);
  void Check(int id, int& value);         // 0 or 1
  void Radio(int firstId, int& index);    // index in the radio group starting at firstId, -1 none
  void ListIndex(int id, int& index);     // drop-down selection, -1 none

  // Own validation (saving only): when `ok` is false, fail with the message.
  bool Require(bool ok, int id, std::string_view message);
  bool IntRange(int id, int32_t value, int32_t lo, int32_t hi, std::string_view message);
  bool RealRange(int id, float value, float lo, float hi, std::string_view message);
  void Fail(int id, std::string_view message);  // show message, focus id, stop the exchange

  bool UserChanged(int id) const;

  // The message shown for field `id`: `message` named as described above.
  static std::string FieldMessage(const ControlTemplate& field, std::string_view message);

 private:
  Control* Get(int id, Kind kind, const char* what);
  void FailNamed(int id, const std::string& message);  // the message already names the field
  void FailNumber(int id, const Control& c, bool real);  // field_messages.h's NumberRefusal
  // Real for float and double: `parse` reads the field's text into a T.
  template <typename T, typename Parse>
  void RealValue(int id, T& value, Parse parse);
  Dialog& dlg_;
  bool saving_;
  bool failed_ = false;
};

}  // namespace dlg
