#pragma once
// The words of the global user changes (GAR, GAS, GFR, GFS): which users a
// security word selects, the attribute number and the flag word.
#include <optional>
#include <string>
#include <string_view>

#include "bbsfiles/user_files.h"

namespace kt {

// "ALL" or a security level.
class SecuritySelection {
 public:
  static SecuritySelection all() { return SecuritySelection(true, 0); }
  static SecuritySelection level(double level) { return SecuritySelection(false, level); }
  bool selects(const UserRecord& user) const { return all_ || user.security() == level_; }

 private:
  SecuritySelection(bool all, double level) : all_(all), level_(level) {}
  bool all_;
  double level_;
};

// Nothing for a word that is neither "ALL" nor a number.
std::optional<SecuritySelection> parseSecurityWord(std::string_view word);

// The argument text of a global change: word 1 selects the users, word 2 is
// what changes (an attribute or a flag), both upper-cased. Nothing when word 2
// is missing or word 1 selects nothing (the command shows its help then).
struct GlobalChange {
  std::string securityWord;
  std::string valueWord;
  SecuritySelection selection;
};
std::optional<GlobalChange> parseGlobalChange(std::string_view arguments);

// The attribute number 0..17 of a word (its numeric value, rounded); nothing
// when the word is no number or the number no attribute.
std::optional<int> parseAttributeWord(std::string_view word);

struct UserFlag {
  int set;   // 0..3 for A..D
  int flag;  // 1..8
  std::uint8_t mask() const { return static_cast<std::uint8_t>(1u << (flag - 1)); }
};
// A set letter A..D followed by a flag digit 1..8 ("C5"); nothing otherwise.
std::optional<UserFlag> parseFlagWord(std::string_view word);

}  // namespace kt
