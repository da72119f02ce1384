#pragma once
// What the file-area commands check before they read an area's list, and the
// lock they hold while they change one.
#include <string>

#include "common/family_lock.h"
#include "fileareas/area_table.h"

namespace kt {

enum class ListReach {
  kUnreachable,  // the drive or directory of the list cannot be searched
  kMissing,      // reachable, but there is no list
  kPresent,
};

ListReach reachList(const std::string& listPath);

// Held from the first read of a list to its last write, so that two runs of
// ktool take turns over it.
FamilyLock lockList(const std::string& listPath);

}  // namespace kt
