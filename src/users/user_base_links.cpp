/*
 * Checks the links from users to extended records, and the number of users, by throwing before a
 * rewrite starts.
 */
#include "users/user_base_links.h"

#include <string>

#include "common/record_file.h"
#include "platform/dos_error.h"

namespace kt {

namespace {

// With an extraCount of 0 no link is in range, not even 0.
bool linkInRange(std::int16_t index, std::int64_t extraCount) { return index >= 0 && index < extraCount; }

[[noreturn]] void brokenLink(std::int64_t user, std::int16_t index, std::int64_t extraCount) {
  throw DosError(dos_error::kBadRecordNumber,
                 "user " + std::to_string(user) + " points at extended record " + std::to_string(index) + " of " +
                     std::to_string(extraCount),
                 "USERS");
}

}  // namespace

UserLinkScan scanUserLinks(const RecordImage<UserRecord>& users, std::int64_t extraCount) {
  UserLinkScan scan;
  scan.users = users.count();
  for (std::int64_t i = 0; i < scan.users; ++i) {
    const UserRecord user = users.read(i);
    if (!user.isRemovable()) ++scan.kept;
    // The first broken link ends the scan by exception, so a returned count covers all users.
    if (!linkInRange(user.extraIndex(), extraCount)) brokenLink(i, user.extraIndex(), extraCount);
  }
  return scan;
}

void checkUserCapacity(std::int64_t userCount) {
  // 32768 users pass, as their record numbers end at 32767, the largest 16-bit signed value.
  if (userCount > kMaxUsers)
    throw DosError(dos_error::kBadRecordNumber, std::to_string(userCount) + " users exceed 16-bit record links",
                   "USERS");
}

}  // namespace kt
