#pragma once
// Writing the user base without its removable users: the kept users in their
// old order, each with its extended and last-read record, the links
// renumbered and a fresh name index.
#include <cstdint>

#include "bbsfiles/user_files.h"
#include "users/user_base_appender.h"
#include "users/user_base_image.h"

namespace kt {

struct PackInput {
  std::int64_t userCount;
  const RecordImage<UserRecord>& users;
  const RecordImage<ExtraUserRecord>& extras;  // every kept user's extraIndex lies within it
  const RecordImage<LastReadRecord>& lastReads;
};

struct PackOutput {
  FileAppender& users;
  FileAppender& extras;
  FileAppender& lastReads;
  FileAppender& nameIndex;
};

// Returns the number of users removed.
std::int64_t writePackedUserBase(const PackInput& in, const PackOutput& out);

}  // namespace kt
