// FINDUSERS: the users that have a security level and/or a user flag set,
// or with NOT those that do not.
#include <optional>

#include "common/command_refusal.h"
#include "common/format.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/words.h"
#include "reports/batched_lines.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"
#include "reports/user_base_walk.h"

namespace kt {

namespace {

struct WantedFlag {
  int set = 0;  // 0..3 for A..D
  int bit = 0;  // 0..7 for flags 1..8
};

struct Criteria {
  bool negated = false;
  double level = 0;  // 0 or less: any level
  std::optional<WantedFlag> flag;
};

// The flag of the text behind "/F": its first character the set, its last
// the number; nothing when either is out of range (or the text is empty).
std::optional<WantedFlag> flagOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const int set = static_cast<unsigned char>(text.front()) - 64;
  const double number = numericValue(text.substr(text.size() - 1));
  if (set < 1 || set > 4 || number < 1 || number > 8) return std::nullopt;
  return WantedFlag{set - 1, static_cast<int>(number) - 1};
}

bool listed(const UserRecord& user, const Criteria& wanted) {
  const bool levelHolds = wanted.level <= 0 || ((user.security() == wanted.level) != wanted.negated);
  const bool flagHolds =
      !wanted.flag || ((((user.flags(wanted.flag->set) >> wanted.flag->bit) & 1) != 0) != wanted.negated);
  return levelHolds && flagHolds;
}

constexpr NumberMask kSecurityMask = "##,###";

// Appends the listed user's row, built in place (a large base lists many).
void appendRow(std::string& row, NumberColumn& security, const UserRecord& user) {
  appendPadded(row, user.nameChars(), 35);
  security.append(row, user.security());
  row += ' ';
  // Four groups of eight "X" or "-" and a blank, then the line end.
  char flags[4 * 9 + 2];
  char* out = flags;
  for (int set = 0; set < 4; ++set) {
    const std::uint8_t bits = user.flags(set);
    for (int bit = 0; bit < 8; ++bit) *out++ = ((bits >> bit) & 1) ? 'X' : '-';
    *out++ = ' ';
  }
  *out++ = '\r';
  *out++ = '\n';
  row.append(flags, sizeof flags);
}

}  // namespace

void findUsersCommand(const std::string& arguments) {
  writeHeading("Find Users");
  if (arguments.empty() || contains(arguments, "?") || contains(arguments, "HELP")) {
    showHelp("findusers");
    return;
  }
  const WordList words = splitWords(arguments);
  Criteria wanted;
  for (int i = 1; i <= 3; ++i) {
    const std::string& word = words[i];
    if (contains(word, "NOT")) wanted.negated = true;
    if (std::size_t at = word.find("/S"); at != std::string::npos)
      wanted.level = roundedValue(numericValue(std::string_view(word).substr(at + 2)));
    if (std::size_t at = word.find("/F"); at != std::string::npos) {
      wanted.flag = flagOf(std::string_view(word).substr(at + 2));
      if (!wanted.flag) {
        writeLine("Invalid Flag Number " + word + crlf(1));
        noteRefusal();
        return;
      }
    }
  }

  writeLine("Name" + std::string(32, ' ') + "SecLvl Flags" + crlf(1) + ruleOf(4) + std::string(32, ' ') + ruleOf(6) +
            " " + ruleOf(5) + crlf(1));
  BatchedLines rows;
  NumberColumn security(kSecurityMask, 7);
  std::int64_t count = 0;
  walkUserBase(ExtraRecords::kSkip, [&](const UserRecord& user, const ExtraUserRecord&) {
    if (!listed(user, wanted)) return;
    ++count;
    appendRow(rows.text(), security, user);
    rows.lineDone();
  });
  rows.add(countBlock("Number Users:", count));
  rows.flush();
}

}  // namespace kt
