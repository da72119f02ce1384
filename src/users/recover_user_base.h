#pragma once
// Writing the repaired user base of RECOVER: record i of KUSERS.BBS and
// LASTREAD.BBS belongs to user i. An extended record is kept when the user's
// link proves right (it lies wholly inside the file and carries the user's
// name); otherwise the user gets a fresh one and "Recovered " + name is
// written.
#include <cstdint>

#include "bbsfiles/user_files.h"
#include "users/user_base_appender.h"
#include "users/user_base_image.h"

namespace kt {

struct RecoverInput {
  std::int64_t userCount;
  const RecordImage<UserRecord>& users;
  const RecordImage<ExtraUserRecord>& extras;
  const RecordImage<LastReadRecord>& lastReads;
};

struct RecoverOutput {
  FileAppender& users;
  FileAppender& extras;
  FileAppender& lastReads;
};

void writeRecoveredUserBase(const RecoverInput& in, const RecoverOutput& out);

}  // namespace kt
