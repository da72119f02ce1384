#pragma once
// Checks made before a user base is rewritten, so that a rewrite that could
// not finish is never begun.
#include <cstdint>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "users/user_base_image.h"

namespace kt {

// The links are 16-bit record numbers: a user base holds at most 32,768 users.
inline constexpr std::int64_t kMaxUsers = 32768;

struct UserLinkScan {
  std::int64_t users = 0;
  std::int64_t kept = 0;  // users that PACK keeps
};

// Reads USERS.BBS front to back. A user whose extraIndex lies outside
// 0 .. extraCount - 1 is DosError 63 (bad record number) of module USERS,
// naming the first broken user.
UserLinkScan scanUserLinks(const RecordImage<UserRecord>& users, std::int64_t extraCount);

// At most kMaxUsers users; otherwise DosError 63 of module USERS.
void checkUserCapacity(std::int64_t userCount);

}  // namespace kt
