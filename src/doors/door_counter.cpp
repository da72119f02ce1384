/*
 * Changes one door's counter in the table file: it locks the record, reads it, applies the change
 * and writes back just the counter bytes. Raising and resetting differ only in the function they
 * pass to changeCounter. `index` counts records from 0.
 */
#include "doors/door_counter.h"

#include <limits>
#include <memory>

#include "common/record_file.h"
#include "platform/env.h"

namespace kt {

namespace {

template <typename Change>
DoorRecord changeCounter(const std::string& tablePath, std::int64_t index, Change change) {
  const std::uint64_t recordAt = static_cast<std::uint64_t>(index) * DoorRecord::kSize;
  const std::uint64_t counterAt = recordAt + DoorRecord::kCounterOffset;
  const std::unique_ptr<ByteRangeLock> lock = env().lockBytes(tablePath, recordAt, DoorRecord::kSize);
  std::unique_ptr<File> file = env().open(tablePath, OpenMode::kReadWrite);
  DoorRecord door = readRecord<DoorRecord>(*file, index);
  door.setCounter(change(door.counter()));
  file->writeAt(counterAt, door.data() + DoorRecord::kCounterOffset, DoorRecord::kCounterSize);
  // Closed explicitly so that a failing close reaches the caller as an error; the lock object
  // outlives the file object.
  file->close();
  return door;
}

}  // namespace

std::int32_t countedOnce(std::int32_t counter) {
  // Adding 1 to the largest value would overflow a signed integer, which is undefined behaviour.
  return counter == std::numeric_limits<std::int32_t>::max() ? counter : counter + 1;
}

DoorRecord raiseDoorCounter(const std::string& tablePath, std::int64_t index) {
  return changeCounter(tablePath, index, countedOnce);
}

DoorRecord resetDoorCounter(const std::string& tablePath, std::int64_t index) {
  return changeCounter(tablePath, index, [](std::int32_t) { return 0; });
}

}  // namespace kt
