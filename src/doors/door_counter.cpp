#include "doors/door_counter.h"

#include <cstring>
#include <limits>
#include <memory>

#include "common/file_helpers.h"
#include "common/record_file.h"
#include "platform/env.h"

namespace kt {

namespace {

std::int32_t counterAt(File& file, std::uint64_t at) {
  std::uint8_t bytes[DoorRecord::kCounterSize] = {};
  file.readAt(at, bytes, sizeof bytes);
  DoorRecord door;
  std::memcpy(door.data() + DoorRecord::kCounterOffset, bytes, sizeof bytes);
  return door.counter();
}

void writeCounter(File& file, std::uint64_t at, std::int32_t counter) {
  DoorRecord door;
  door.setCounter(counter);
  file.writeAt(at, door.data() + DoorRecord::kCounterOffset, DoorRecord::kCounterSize);
}

// After a failed write, close or release: the counter as it was, unless
// someone counted meanwhile. As far as that can still be done.
void putBack(const std::string& tablePath, std::uint64_t recordAt, std::int32_t written, std::int32_t old) noexcept {
  try {
    const std::unique_ptr<ByteRangeLock> lock = env().lockBytes(tablePath, recordAt, DoorRecord::kSize);
    std::unique_ptr<File> file = env().open(tablePath, OpenMode::kReadWrite);
    const std::uint64_t at = recordAt + DoorRecord::kCounterOffset;
    if (counterAt(*file, at) == written) writeCounter(*file, at, old);
    file->close();
  } catch (const DosError&) {
  }
}

// Changes the counter of record `index` under the lock of the record's bytes.
// A failure to write it, reported at the write, the close of the file or the
// release of the lock (a write-back error), puts the old counter back.
template <typename Change>
DoorRecord changeCounter(const std::string& tablePath, std::int64_t index, Change change) {
  const std::uint64_t recordAt = static_cast<std::uint64_t>(index) * DoorRecord::kSize;
  std::unique_ptr<ByteRangeLock> lock = env().lockBytes(tablePath, recordAt, DoorRecord::kSize);
  std::unique_ptr<File> file = env().open(tablePath, OpenMode::kReadWrite);
  DoorRecord door = readRecord<DoorRecord>(*file, index);
  const std::int32_t old = door.counter();
  door.setCounter(change(old));
  try {
    writeCounter(*file, recordAt + DoorRecord::kCounterOffset, door.counter());
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    lock.reset();
    putBack(tablePath, recordAt, door.counter(), old);
    throw;
  }
  try {
    lock->release();
  } catch (const DosError&) {
    putBack(tablePath, recordAt, door.counter(), old);
    throw;
  }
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
