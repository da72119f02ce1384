/*
 * Turns the words of a global change into a user selection, an attribute number or a flag, giving
 * nothing for unusable ones so that the command can refuse before it touches a file.
 */
#include "users/global_change_arguments.h"

#include "common/numeric_value.h"
#include "common/text.h"
#include "common/words.h"

namespace kt {

std::optional<SecuritySelection> parseSecurityWord(std::string_view word) {
  if (word == "ALL") return SecuritySelection::all();
  if (!isNumberText(word)) return std::nullopt;
  return SecuritySelection::level(numericValue(word));
}

std::optional<GlobalChange> parseGlobalChange(std::string_view arguments) {
  WordList words = splitWords(toUpper(arguments));
  std::optional<SecuritySelection> selection = parseSecurityWord(words[1]);
  if (words[2].empty() || !selection) return std::nullopt;
  return GlobalChange{words[1], words[2], *selection};
}

std::optional<int> parseAttributeWord(std::string_view word) {
  if (!isNumberText(word)) return std::nullopt;
  double number = roundedValue(numericValue(word));
  // Tested after rounding: 17.4 passes as 17, while 17.5 becomes 18 and fails.
  if (number < 0 || number >= user_attribute::kCount) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<UserFlag> parseFlagWord(std::string_view word) {
  // The set is the word's first character, the flag number its last one.
  if (word.empty()) return std::nullopt;
  // 'A' is 65, so C gives 3 here and 2 in the result. A lone "C" is also its own last character,
  // which reads as 0 and is refused.
  int set = static_cast<unsigned char>(word.front()) - 64;
  double flag = numericValue(word.substr(word.size() - 1));
  if (set < 1 || set > 4 || flag < 1 || flag > 8) return std::nullopt;
  return UserFlag{set - 1, static_cast<int>(flag)};
}

}  // namespace kt
