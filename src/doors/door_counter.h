#pragma once
// Changing door counters in place while the nodes' door batch files may be
// raising them at the same moment: each change holds the advisory lock of
// the bytes it changes from its read to its write, and writes only the
// counter, so every other byte of the record stays as the BBS wrote it.
#include <cstdint>
#include <string>

#include "bbsfiles/door_files.h"

namespace kt {

// One more use; a counter at the largest 32-bit value stays there.
std::int32_t countedOnce(std::int32_t counter);

// Adds one use to the door of record `index`; returns the record as it is now.
DoorRecord raiseDoorCounter(const std::string& tablePath, std::int64_t index);

// Sets the counter of record `index` to 0; returns the record as it is now.
DoorRecord resetDoorCounter(const std::string& tablePath, std::int64_t index);

}  // namespace kt
