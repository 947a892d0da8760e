/*
 * Builds the texts a dialog shows for a refused field value. WithFieldName puts a field name
 * before a message and lowers the message's first letter when its first word has no other
 * capitals. NamesField tests whether a message already starts with such a name. NumberRefusal
 * calls ParseReal only to check whether a text with a decimal comma becomes a valid real once the
 * comma is a point.
 */
#include "platform/dialog/field_messages.h"

#include "platform/dialog/dialog_text.h"

namespace dlg {

std::string WithFieldName(std::string_view name, std::string_view message) {
  if (name.empty()) return std::string(message);
  // The first word runs up to the first blank, or is the whole message when there is none. "IFF
  // failed" keeps its capitals, because F follows the I.
  std::string word(message.substr(0, message.find(' ')));
  bool lower = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
  for (size_t i = 1; i < word.size() && lower; ++i) lower = !(word[i] >= 'A' && word[i] <= 'Z');
  std::string text(name);
  text += ": ";
  text.append(message);
  // Index name.size() + 2 is the message's first character, just after ": ".
  if (lower) text[name.size() + 2] = static_cast<char>(word[0] - 'A' + 'a');
  return text;
}

bool NamesField(std::string_view message) {
  const size_t colon = message.find(": ");
  return colon != std::string_view::npos && colon > 0 &&
         message.substr(0, colon).find_first_of(".!?") == std::string_view::npos;
}

std::string NumberRefusal(std::string_view text, bool real) {
  if (!real) return "Enter a whole number.";
  // "0,9": a real number as the user's locale writes it. Numbers take a point.
  const size_t comma = text.find(',');
  // Only a text with exactly one comma and no point is tried. "1,000.5" and "1,2,3" get the plain
  // message.
  if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos &&
      text.find('.') == std::string_view::npos) {
    std::string pointed(text);
    pointed[comma] = '.';
    if (ParseReal(pointed)) {
      auto trim = [](std::string_view t) {
        const size_t first = t.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::string();
        return std::string(t.substr(first, t.find_last_not_of(" \t") - first + 1));
      };
      return "Enter a number with a decimal point: " + trim(pointed) + ", not " + trim(text) + ".";
    }
  }
  return "Enter a number.";
}

}  // namespace dlg
