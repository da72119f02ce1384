#pragma once
// The users of USERS.BBS in file order, each with its extended record from
// KUSERS.BBS, read in large blocks. The reports only read: a missing file is a
// user base of no records (nothing is created), and a user whose extraIndex
// lies outside KUSERS.BBS gets an empty extended record (empty texts, zeros).
#include <cstdint>
#include <functional>

#include "bbsfiles/user_files.h"

namespace kt {

enum class ExtraRecords { kSkip, kRead };

using UserVisitor = std::function<void(const UserRecord&, const ExtraUserRecord&)>;

// Visits records 1 to the user record count (the length of USERS.BBS divided
// by 158, rounded; a partial last record completed with zeros) and returns
// that count. With kSkip every user gets the empty extended record.
std::int64_t walkUserBase(ExtraRecords extras, const UserVisitor& visit);

}  // namespace kt
