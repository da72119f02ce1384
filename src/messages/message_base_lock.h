#pragma once
// Every command that changes the message base (POST and every command that
// posts through it, TWIT, CLEANMSG) holds the base's lock from its first read
// of the base to its last write, so that two runs of ktool take turns.
#include <optional>

#include "common/family_lock.h"

namespace kt {

// The lock on msgBasePath, waited for as FamilyLock waits; then a change of
// the base that a stopped run left half made is completed. Nothing when the
// directory is not there: there is no base to share.
std::optional<FamilyLock> lockMessageBase();

}  // namespace kt
