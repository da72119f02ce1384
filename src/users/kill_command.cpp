// KILL: marks as deleted every unprotected user of a range of security levels
// who has not called for more than a number of days; with the word PACK it
// then packs the user base.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/text.h"
#include "common/words.h"
#include "users/kill_last_call.h"
#include "common/numeric_value.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_base_paths.h"
#include "users/user_commands.h"

namespace kt {

namespace {

// BASIC's "Illegal function call", which a date it cannot read gives.
constexpr int kIllegalFunctionCall = 5;

std::int64_t wholeNumberOf(const std::string& word) {
  double value = roundedValue(numericValue(word));
  return static_cast<std::int64_t>(std::clamp(value, -1e15, 1e15));
}

struct KillRange {
  std::int64_t low, high, days;
  bool valid() const { return low >= 0 && high >= 0 && high >= low && days >= 0; }
};

bool qualifies(const UserRecord& user, const KillRange& range, const DateTime& now) {
  if (user.security() < range.low || user.security() > range.high) return false;
  if (user.isDeleted() || user.isNoKill()) return false;
  std::optional<double> days = daysSinceLastCall(user.lastCallDate(), now);
  if (!days) throw DosError(kIllegalFunctionCall, "unreadable last call date " + user.lastCallDate());
  return *days > static_cast<double>(range.days);
}

// USERS.BBS is read in chunks and the qualifying users are marked; the marks
// (the one byte each changes) are made in one step at the end, and then the
// users' names are written. An unreadable date ends the command after the
// users marked before it.
std::int64_t markInactiveUsers(const std::string& usersPath, const KillRange& range, const DateTime& now) {
  constexpr std::int64_t kChunkRecords = 1024;
  constexpr std::size_t kSize = UserRecord::kSize;
  const std::int64_t count = recordCount(usersPath, kSize);
  if (count == 0) return 0;  // a missing file stays missing
  auto reader = env().open(usersPath, OpenMode::kRead);
  std::string chunk;
  InPlaceChanges marks;
  std::string names;
  std::int64_t killed = 0;
  auto writeMarks = [&] { writeUserBaseChanges(marks, ChangesOf::kAnyCommand, [&] { writeLine(names); }); };
  try {
    for (std::int64_t first = 0; first < count; first += kChunkRecords) {
      const std::int64_t records = std::min(kChunkRecords, count - first);
      chunk.assign(static_cast<std::size_t>(records) * kSize, '\0');
      reader->readAt(static_cast<std::uint64_t>(first) * kSize, chunk.data(), chunk.size());
      for (std::int64_t r = 0; r < records; ++r) {
        UserRecord user(std::string_view(chunk).substr(static_cast<std::size_t>(r) * kSize, kSize));
        if (!qualifies(user, range, now)) continue;
        changeRecord(marks, usersPath, static_cast<std::size_t>(first + r), user, [](UserRecord& marked) {
          marked.setAttributes(marked.attributes() | (1u << user_attribute::kDeleted));
        });
        names += user.name() + crlf(1);
        ++killed;
      }
    }
  } catch (const DosError&) {
    writeMarks();
    throw;
  }
  reader->close();
  writeMarks();
  return killed;
}

}  // namespace

void killCommand(const std::string& arguments) {
  writeHeading("Killing Users");
  WordList words = splitWords(arguments);
  if (arguments.empty() || contains(arguments, "?") || words.count() < 3) {
    showHelp("kill");
    return;
  }
  KillRange range{wholeNumberOf(words[1]), wholeNumberOf(words[2]), wholeNumberOf(words[3])};
  writeLine("Security:" + defaultNumberText(range.low) + " ->" + defaultNumberText(range.high) +
            "   Days:" + defaultNumberText(range.days) + crlf(2));
  if (!range.valid()) {
    writeLine("Invalid arguments." + crlf(2));
    noteRefusal();
    return;
  }

  const FamilyLock userBase = holdUserBase();
  const std::int64_t killed = markInactiveUsers(userBasePath(kUsersFile), range, env().now());
  writeLine(crlf(1) + "Total Killed:" + defaultNumberText(killed) + crlf(2));
  if (contains(arguments, "PACK")) packCommand("");
}

}  // namespace kt
