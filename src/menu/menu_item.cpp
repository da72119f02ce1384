/*
 * Turns the values of a filled-in dialog into the one argument string its command gets, either by
 * flags set per field or in a fixed layout.
 */
#include "menu/menu_item.h"

#include <algorithm>

#include "common/text.h"

namespace kt {

std::string joinedArguments(const std::vector<FormField>& fields, const std::vector<unsigned>& uses) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const unsigned use = i < uses.size() ? uses[i] : kAsTyped;
    std::string value = fields[i].value;
    if (use & kBlanksAsUnderscores) std::replace(value.begin(), value.end(), ' ', '_');
    if (use & kUpperCase) value = toUpper(value);
    if (i > 0) text += ' ';
    text += value;
  }
  return text;
}

// Reads the first three fields unchecked, so the dialog must supply them. With just the flag "3"
// given, the result is " /F3 ".
std::string findUsersArgumentText(const std::vector<FormField>& fields) {
  std::string security = fields[0].value.empty() ? std::string() : "/S" + fields[0].value;
  std::string flag = fields[1].value.empty() ? std::string() : toUpper("/F" + fields[1].value);
  return security + " " + flag + " " + toUpper(fields[2].value);
}

std::string hurlArgumentText(const std::vector<FormField>& fields) {
  return trimTrailingBlanks(toUpper(fields[0].value)) + " " + trimTrailingBlanks(toUpper(fields[1].value));
}

}  // namespace kt
