// A record field's value as a dialog shows it and takes it, in text and
// without a dialog: for a column of the list, or a value typed once for many
// records, taken exactly as the field's own dialog takes it. Numbers are in
// the field's unit (kilometres, grams) and the shortest form with up to six
// significant digits; a refused value gets the dialog's message, named by
// the field ("Seeker Range (km): enter a number.").
#pragma once
#include <string>
#include <string_view>

#include "engine/files/record_fields.h"

// What a control of the part shows for the record: a text's bytes, a number
// ("12.5"), a list's entry ("" for none), a check box's "1" or "0".
std::string ShownText(const FieldPart& part, const void* record);

// Takes `text` as the part's control would and stores it into `record`:
// a text cut to its field; a number that parses whole, within the range the
// field takes, in the record's unit; a list's entry by its name (letter case
// ignored); "1" or "0" for a check box. False, with the message the dialog
// would give, when the value is refused; the record is then unchanged.
bool StoreShownText(const FieldPart& part, std::string_view text, void* record, std::string* message);
