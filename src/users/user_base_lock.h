#pragma once
// A command that changes the user base holds it from its first read to its
// last write: two runs of ktool take turns (the lock of bbsDir), and a rewrite
// or a change in place that an earlier run left cut off is finished or undone
// first, with one line saying which.
#include "common/family_lock.h"

namespace kt {

FamilyLock holdUserBase();

}  // namespace kt
