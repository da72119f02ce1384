/*
 * Answers by searching the given text for table entries: the state functions share findState(),
 * the speed has a table of its own. Prefixes are looked for anywhere in the number, not just at
 * its start.
 */
#include "system/pams_states.h"

#include <array>

#include "common/text.h"

namespace kt {

namespace {

struct StateCodes {
  const char* state;
  // A prefix without its closing parenthesis covers longer codes: "(04" matches "(049)".
  std::array<const char*, 3> prefixes;  // nullptr after the last
  const char* excluded;  // nullptr: none
};

const std::array<StateCodes, 8>& stateTable() {
  static const std::array<StateCodes, 8> table = {{
      {"VIC", {{"(03)", "(05"}}, nullptr},
      {"TAS", {{"(002)", "(003)"}}, nullptr},
      {"WA", {{"(09"}}, nullptr},
      {"QLD", {{"(07"}}, nullptr},
      {"ACT", {{"(06)"}}, nullptr},
      {"NT", {{"(089)"}}, nullptr},
      {"SA", {{"(08"}}, "(089)"},
      {"NSW", {{"(02)", "(04", "(06"}}, "(06)"},
  }};
  return table;
}

const StateCodes* findState(std::string_view state) {
  for (const StateCodes& codes : stateTable())
    if (state == codes.state) return &codes;
  return nullptr;
}

}  // namespace

bool isPamsState(std::string_view state) { return findState(state) != nullptr; }

bool phoneInState(std::string_view phone, std::string_view state) {
  const StateCodes* codes = findState(state);
  // The exclusion comes first: "(089) 81 1111" holds SA's "(08" as well, but "(089)" rules SA out.
  if (!codes || (codes->excluded && contains(phone, codes->excluded))) return false;
  for (const char* prefix : codes->prefixes)
    if (prefix && contains(phone, prefix)) return true;
  return false;
}

std::uint16_t modemSpeed(std::string_view standards) {
  static const struct {
    const char* name;
    std::uint16_t speed;
  } kStandards[] = {{"V.21", 300}, {"V.23", 1275}, {"V.22", 1200}, {"V.22bis", 2400}, {"V.32", 9600}, {"V.32bis", 14400}};
  std::uint16_t speed = 0;
  // The loop runs on after a match: "V.32bis" also contains "V.32", so 9600 is set first and then
  // replaced by 14400.
  for (const auto& standard : kStandards)
    if (contains(standards, standard.name)) speed = standard.speed;
  return speed;
}

}  // namespace kt
