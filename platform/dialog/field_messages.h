// The messages a dialog gives for a value it refuses, each naming its field
// ("Ammo Wt (g): enter a number."), for the data exchange and for anything
// that takes a value as a dialog field would (a value typed for many
// records at once).
#pragma once
#include <string>
#include <string_view>

namespace dlg {

// "<name>: <message>", the message's first word in lower case unless it has
// capitals beyond its first letter ("NaN", "IFF"); the message alone when
// there is no name.
std::string WithFieldName(std::string_view name, std::string_view message);
// A message that already names its field: "<words>: ..." whose words end no
// sentence ("Red: enter a number from 0 to 1.").
bool NamesField(std::string_view message);
// The refusal of a number field's text: "Enter a whole number.", "Enter a
// number.", or for a real number typed with a decimal comma ("0,9") "Enter a
// number with a decimal point: 0.9, not 0,9.": numbers never follow the
// user's locale.
std::string NumberRefusal(std::string_view text, bool real);

}  // namespace dlg
