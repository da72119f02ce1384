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

// Every user's extraIndex lies within KUSERS.BBS (0 <= index < extraCount);
// otherwise DosError 63 (bad record number) of module USERS, naming the first
// broken user.
void checkExtraLinks(const std::vector<UserRecord>& users, std::int64_t extraCount);

struct UserLinkScan {
  std::int64_t users = 0;
  std::int64_t kept = 0;  // users that PACK keeps
};

// Reads USERS.BBS front to back. With `requireLinks`, a user whose extraIndex
// lies outside 0 .. extraCount - 1 is DosError 63 of module USERS.
UserLinkScan scanUserLinks(const RecordImage<UserRecord>& users, std::int64_t extraCount, bool requireLinks);

// At most kMaxUsers users; otherwise DosError 63 of module USERS.
void checkUserCapacity(std::int64_t userCount);

}  // namespace kt
