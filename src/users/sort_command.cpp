// SORT: cleans the names and cities of all users, keeps the sysop and the
// pinned security level at the top and orders the other users by the mode
// letters given, carrying the other user files along.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/help.h"
#include "bbsfiles/config_files.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "users/sort_cleaning.h"
#include "users/sort_modes.h"
#include "users/sort_table.h"
#include "users/sort_user_base.h"
#include "users/user_base_image.h"
#include "users/user_base_links.h"
#include "users/user_base_lock.h"
#include "users/user_base_paths.h"
#include "users/user_base_rewrite.h"
#include "users/user_commands.h"

namespace kt {

namespace {

// Equality with both other counts also proves those two equal to each other. On a mismatch all
// three counts are shown.
bool countsAgree(std::int64_t users, std::int64_t extras, std::int64_t lastReads) {
  if (users == extras && users == lastReads) return true;
  writeLine("Corrupt user files!" + crlf(1));
  writeLine("USERS.BBS:" + defaultNumberText(users) + " records" + crlf(1));
  writeLine("KUSERS.BBS:" + defaultNumberText(extras) + " records" + crlf(1));
  writeLine("LASTREAD.BBS:" + defaultNumberText(lastReads) + " records" + crlf(2));
  return false;
}

bool memoryAvailable(std::int64_t users) {
  const std::uint64_t required = kSortEntrySize * static_cast<std::uint64_t>(users);
  const std::uint64_t available = env().freeMemory();
  if (available >= required) return true;
  auto number = [](std::uint64_t v) {
    // Capped before the cast, as a value above INT64_MAX would print as negative.
    return defaultNumberText(static_cast<std::int64_t>(std::min<std::uint64_t>(v, INT64_MAX)));
  };
  writeLine("Insufficient memory available!" + crlf(1));
  writeLine("Available memory:" + number(available) + crlf(1));
  writeLine("Required memory:" + number(required) + crlf(1));
  writeLine("Number users:" + defaultNumberText(users) + crlf(2));
  return false;
}

// A missing file counts as empty, so the caller gets a length of 0 for it.
std::uint64_t lengthOf(const std::string& path) { return fileExists(path) ? env().fileLength(path) : 0; }

// Place n of the result is the user for new record n. An order of 2, 0, 1 gives the users at table
// positions 2, 0 and 1.
std::vector<SortedUser> sortedUsers(const std::vector<SortEntry>& table, const std::vector<std::uint32_t>& order) {
  std::vector<SortedUser> sorted;
  sorted.reserve(order.size());
  for (std::uint32_t position : order) sorted.push_back({table[position].origin, table[position].extraIndex});
  return sorted;
}

}  // namespace

// Sets up two steps, read and write, and passes them to rewriteThroughBackups. They share the
// locals declared before them by reference: read fills these with the cleaned users and their new
// order, and write turns them into the four new files.
void sortCommand(const std::string& arguments) {
  writeHeading("Sorting User Base");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("sort");
    return;
  }
  // Held to the end of the function, so it covers both the reading and the rewrite.
  const FamilyLock userBase = holdUserBase();
  const std::string usersPath = userBasePath(kUsersFile);
  const std::string extrasPath = userBasePath(kExtraUsersFile);
  const std::string lastReadPath = userBasePath(kLastReadFile);

  // KUSERS.BBS is changed in place as far as the BBS can tell: its new copy
  // replaces it in one rename, and its backup name stays RECOVER's.
  const RewritePlan plan = userBaseRewrite(
      "SORT",
      {userBaseMember(kUsersFile, kUsersBackup), userBaseMember(kExtraUsersFile),
       userBaseMember(kLastReadFile, kLastReadBackup), userBaseMember(kNameIndexFile, kNameIndexBackup)},
      Backups::kRemove);
  // `users` keeps a view into the bytes of this image, so the image must stay loaded and unchanged
  // for as long as `users` is in use, which includes the write step.
  RecordImage<UserRecord> usersFile;
  std::int64_t extraCount = 0;
  std::optional<CleanedUsers> users;
  std::vector<std::int32_t> nameSource;
  std::vector<SortedUser> sorted;
  const auto read = [&] {
    // Drops the view of an earlier run before the image under it is loaded anew, so that read can
    // be run again.
    users.reset();
    const std::int64_t count = recordCount(usersPath, UserRecord::kSize);
    if (!countsAgree(count, recordCount(extrasPath, ExtraUserRecord::kSize),
                     recordCount(lastReadPath, LastReadRecord::kSize)))
      return false;
    if (!memoryAvailable(count)) return false;
    const std::int16_t pinnedSecurity =
        readS16Field(systemConfig().toolDir + config_bbs::kFileName, config_bbs::kPinnedSecurity);
    usersFile = RecordImage<UserRecord>::load(usersPath);
    const std::uint64_t extrasLength = lengthOf(extrasPath);
    extraCount = roundedRecordCount(extrasLength, ExtraUserRecord::kSize);
    checkUserCapacity(count);
    // cleanUserEntries uses each user's extraIndex as an index into nameSource without a check of
    // its own, so the links are gone through against extraCount first.
    scanUserLinks(usersFile, extraCount);

    users.emplace(usersFile.bytes());
    nameSource = cleanUserEntries(*users, usersFile.length(), extrasLength, extraCount);
    // Loaded after the cleaning, so that names are sorted in their cleaned form.
    std::vector<SortEntry> table = loadSortTable(*users);
    // The first `pinned` places keep their order through all passes, and the letters sort just the
    // users behind them.
    const std::size_t pinned = pinUsers(table, systemConfig().sysopName, pinnedSecurity);
    SortPasses passes(table, pinned);
    // Each pass is stable, so the last letter decides first and earlier ones settle ties: "LA"
    // ends ordered by security, and by last name within one level. Small letters work too, and a
    // character that is no mode is skipped.
    for (char c : arguments) {
      const SortMode* mode = sortModeFor(c);
      if (!mode) continue;
      writeLine(std::string(mode->line) + crlf(1));
      passes.apply(*mode);
    }
    // The passes reorder positions and leave the table itself alone, so the two are joined here.
    sorted = sortedUsers(table, passes.order());
    writeLine("Writing new user files ..." + crlf(1));
    return true;
  };
  // The numbers of `out` follow the members of the plan: 0 users, 1 extended records, 2 last
  // reads, 3 name index.
  const auto write = [&](std::vector<FileAppender>& out) {
    const auto extras = RecordImage<ExtraUserRecord>::load(extrasPath);
    // The extended records come first because writeSortedUsers needs the alias CRCs that this call
    // returns.
    const AliasCrcs aliasCrcs = writeSortedExtras(sorted, *users, nameSource, extraCount, extras, out[1]);
    const auto lastReads = RecordImage<LastReadRecord>::load(lastReadPath);
    writeSortedUsers(sorted, *users, aliasCrcs, lastReads, {out[0], out[2], out[3]});
    usersFile.requireWhole();
    extras.requireWhole();
    lastReads.requireWhole();
  };
  // Both steps capture locals by reference, so they must run before this function returns.
  if (rewriteThroughBackups(plan, {read, write, {}})) writeLine(crlf(1));
}

}  // namespace kt
