#pragma once
// The call, transfer and user totals of the system information report, from
// one pass over USERS.BBS.
#include <cstdint>
#include <optional>
#include <string>

#include "bbsfiles/user_files.h"

namespace kt {

struct UserBaseTotals {
  // Every count and size is kept 64-bit: a large base passes the 16 and 32
  // bits that the BBS's own words hold.
  std::int64_t calls = 0;  // of every user, deleted or not
  std::int64_t callsToday = 0;
  std::int64_t uploads = 0;  // this and the next three: active callers only
  std::int64_t downloads = 0;
  std::int64_t uploadKB = 0;
  std::int64_t downloadKB = 0;
  std::int64_t activeCallers = 0;
  // The last user whose name equals the last caller's, in upper case.
  std::optional<UserRecord> lastCaller;
  // The walk stopped at a user whose extended record is not in KUSERS.BBS.
  bool extraOutsideFile = false;
};

// Walks the users of `usersFile` in file order; `extrasFile` holds
// `extraCount` records. `today` is "mm-dd-yy".
UserBaseTotals totalUserBase(const std::string& usersFile, const std::string& extrasFile, std::int64_t extraCount,
                             const std::string& lastCallerName, const std::string& today);

}  // namespace kt
