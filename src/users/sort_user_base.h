#pragma once
// Writing the sorted user base: USERS.BBS, LASTREAD.BBS and NAMEIDX.BBS in
// the new order; KUSERS.BBS keeps its order, each extended record taking the
// cleaned name of its user and pointing back at that user's new record.
#include <cstdint>
#include <optional>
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

// Per extended record: the index CRC of its alias when a user points at it
// and the alias is not empty.
using AliasCrcs = std::vector<std::optional<std::int32_t>>;

// New record k is the user `sorted[k]`. `users` are the cleaned users in their
// old order, `nameSource` the result of cleanUserEntries, `extraCount` the
// record count of KUSERS.BBS. Every extraIndex must lie within
// 0 .. extraCount - 1.
//
// KUSERS.BBS first, so that it goes to disk while LASTREAD.BBS is still to be
// read; the other three files then from its result.
AliasCrcs writeSortedExtras(const std::vector<SortedUser>& sorted, const CleanedUsers& users,
                            const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                            const RecordImage<ExtraUserRecord>& extras, FileAppender& out);

struct SortedUsersOutput {
  FileAppender& users;
  FileAppender& lastReads;
  FileAppender& nameIndex;
};

void writeSortedUsers(const std::vector<SortedUser>& sorted, const CleanedUsers& users, const AliasCrcs& aliasCrcs,
                      const RecordImage<LastReadRecord>& lastReads, const SortedUsersOutput& out);

}  // namespace kt
