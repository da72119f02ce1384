#pragma once
// Writing the sorted user base: USERS.BBS, LASTREAD.BBS and NAMEIDX.BBS in
// table order; KUSERS.BBS keeps its order, each extended record taking the
// cleaned name of its user and pointing back at that user's new record.
#include <cstdint>
#include <vector>

#include "bbsfiles/user_files.h"
#include "users/sort_cleaning.h"
#include "users/user_base_appender.h"
#include "users/user_base_image.h"

namespace kt {

// A user in the new order: its record number before the sort and its link
// into KUSERS.BBS.
struct SortedUser {
  std::int32_t origin;
  std::int16_t extraIndex;
};

struct SortOutput {
  FileAppender& users;
  FileAppender& extras;
  FileAppender& lastReads;
  FileAppender& nameIndex;
};

// New record k is the user `sorted[k]`. `users` are the cleaned users in their
// old order, `nameSource` the result of
// cleanUserEntries, `extraCount` the record count of KUSERS.BBS. Every
// extraIndex must lie within 0 .. extraCount - 1.
void writeSortedUserBase(const std::vector<SortedUser>& sorted, const CleanedUsers& users,
                         const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                         const RecordImage<ExtraUserRecord>& extras, const RecordImage<LastReadRecord>& lastReads,
                         const SortOutput& out);

}  // namespace kt
