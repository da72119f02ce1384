// SEARCHUSERS: every user in whose name, city, alias, password, phone numbers
// or comment the search text occurs, with the fields that matched. A password
// is never shown: only a star for each of its characters.
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "reports/batched_lines.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"
#include "reports/user_base_walk.h"

namespace kt {

namespace {

enum class Shown { kAsStored, kStars, kOnNextLine };

struct SearchedField {
  std::string_view label;
  std::string_view value;
  Shown shown = Shown::kAsStored;
};

// True when `wanted` occurs in `value` converted to upper case. The places
// are found by the first character, in either case, and only there compared on.
bool holdsUpperCased(std::string_view value, std::string_view wanted) {
  if (wanted.empty()) return true;
  if (wanted.size() > value.size()) return false;
  const char first = wanted.front();
  if (first >= 'a' && first <= 'z') return false;  // no upper-cased character is one of these
  const char otherCase = (first >= 'A' && first <= 'Z') ? static_cast<char>(first + 32) : first;
  const std::size_t last = value.size() - wanted.size();
  for (std::size_t at = 0; at <= last; ++at) {
    if (value[at] != first && value[at] != otherCase) continue;
    std::size_t k = 1;
    while (k < wanted.size() && toUpperChar(value[at + k]) == wanted[k]) ++k;
    if (k == wanted.size()) return true;
  }
  return false;
}

void appendFieldLine(std::string& to, const SearchedField& field) {
  to.append(field.label);
  switch (field.shown) {
    case Shown::kStars: to.append(field.value.size(), '*'); break;
    case Shown::kOnNextLine: to.append("\r\n").append(field.value); break;
    case Shown::kAsStored: to.append(field.value); break;
  }
  to.append("\r\n");
}

}  // namespace

void searchUsersCommand(const std::string& arguments) {
  writeHeading("Search Users");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("searchusers");
    return;
  }
  const std::string& wanted = arguments;
  BatchedLines lines;
  std::int64_t matches = 0;
  walkUserBase(ExtraRecords::kRead, [&](const UserRecord& user, const ExtraUserRecord& extra) {
    const SearchedField fields[] = {
        {"Name:       ", user.nameChars()},
        {"City:       ", user.cityChars()},
        {"Alias:      ", extra.aliasChars()},
        {"Password:   ", user.passwordChars(), Shown::kStars},
        {"Home Phone: ", user.homePhoneChars()},
        {"Data Phone: ", user.dataPhoneChars()},
        {"Comments:   ", extra.commentChars(), Shown::kOnNextLine},
    };
    bool matched = false;
    for (const SearchedField& field : fields) {
      if (!holdsUpperCased(field.value, wanted)) continue;
      // The first match of a user is preceded by the user's name line, unless it is that line.
      if (!matched && &field != &fields[0]) appendFieldLine(lines.text(), fields[0]);
      matched = true;
      ++matches;
      appendFieldLine(lines.text(), field);
    }
    if (matched) lines.add("\r\n");
  });
  lines.add(countBlock("Number Matches:", matches));
  lines.flush();
}

}  // namespace kt
