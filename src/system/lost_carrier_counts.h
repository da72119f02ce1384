#pragma once
// The lost-carrier counts of the user base. The users are found before the
// notices are posted (one pass over USERS.BBS finds the first user of each
// caller's name in file order), and their new counts, absolute values, are
// written in place afterwards: only the two bytes of each count, under one
// lock of the records' bytes, so that what the nodes change in the records
// meanwhile stays. USERS.BBS is never replaced (the nodes hold it open).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "system/lost_carrier_record.h"

namespace kt {

// The first user named exactly as each of `names`, with the count it has
// now. A name no user has (or one longer than a record holds) is left out.
// Only whole records count.
std::vector<CountedUser> findCountedUsers(const std::string& usersPath, const std::vector<std::string>& names);

// The count of `user` raised by `times`; a count at 32767 stays there.
std::int16_t raisedCount(const CountedUser& user, int times);

// Gives each user its count, writing those that differ, and puts the file on
// the disk. A user no longer at its record (the base rewritten since it was
// found) is found again by name. The file's close and the lock's release are
// checked: a failure there is a failed write.
void setLostCarrierCounts(const std::string& usersPath, const std::vector<std::pair<CountedUser, std::int16_t>>& counts);

}  // namespace kt
