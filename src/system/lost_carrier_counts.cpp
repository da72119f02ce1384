/*
 * Finds users by name in the user base and writes new lost carrier counts into their records.
 * findCountedUsers notes each user's place and count, raisedCount works out the new count from
 * that noted one, and setLostCarrierCounts stores it. Because the stored value is absolute, a run
 * that is repeated after being cut off gives the same result and counts nothing twice. The user
 * base may have been rearranged in between, so a place is used only if the name there still fits,
 * and otherwise the name is searched for again with the pass that findCountedUsers uses.
 */
#include "system/lost_carrier_counts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "bbsfiles/user_files.h"
#include "common/file_helpers.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::size_t kCountOffset = UserRecord::kLostCarriersOffset;
constexpr std::int16_t kHighestCount = 32767;
constexpr std::uint64_t kUsersPerRead = 800;  // about 126 KB
constexpr std::size_t kLongestName = 35;

// Which names may be among the callers, by a few of their bytes (length,
// first, second and last character): nearly every record is passed over
// without its name being looked up.
class NameFilter {
 public:
  // A name longer than the record's field can match no record, so it is left out.
  void add(std::string_view name) {
    if (name.size() <= kLongestName) held_[slot(name)] = true;
  }
  // True may be a coincidence and needs a real lookup; false is certain, because equal names share
  // a slot.
  bool mayHold(std::string_view name) const { return held_[slot(name)]; }

 private:
  static std::size_t slot(std::string_view name) {
    // Positions past the end count as 0. For an empty name, size() - 1 wraps to the largest value
    // and ends up here too.
    const auto byte = [&](std::size_t at) { return at < name.size() ? static_cast<unsigned char>(name[at]) : 0u; };
    // "Ann Lee" gives 283521 + 455 + 113410 + 6625499 = 7022885, which is slot 10533. "Ann Roe"
    // has the same length and the same three characters, so it shares the slot and is told apart
    // only by the map.
    const std::size_t mixed = name.size() * 40503u + byte(0) * 7u + byte(1) * 1031u + byte(name.size() - 1) * 65599u;
    return mixed % kSlots;
  }
  static constexpr std::size_t kSlots = 1 << 16;
  std::array<bool, kSlots> held_{};
};

std::string_view nameOf(std::string_view record) { return pstringChars(record, 0, kLongestName); }

// The first user of each name, in one pass over the open file.
std::vector<CountedUser> findIn(File& file, const std::vector<std::string>& names) {
  std::unordered_map<std::string, int> wanted;
  NameFilter filter;
  for (const std::string& name : names) {
    if (name.size() > kLongestName) continue;
    wanted.emplace(name, 0);
    filter.add(name);
  }
  std::vector<CountedUser> found;
  // The division drops a partial record at the end of the file.
  const std::uint64_t count = file.length() / UserRecord::kSize;
  std::string buffer(kUsersPerRead * UserRecord::kSize, '\0');
  // The pass ends as soon as every wanted name is found, and reads nothing when there is none.
  for (std::uint64_t first = 0; first < count && !wanted.empty(); first += kUsersPerRead) {
    const std::size_t want = static_cast<std::size_t>(std::min(kUsersPerRead, count - first)) * UserRecord::kSize;
    const std::size_t got = file.readAt(first * UserRecord::kSize, buffer.data(), want);
    // Goes by the bytes really read, so a short read never yields half a record or leftovers of
    // the block before.
    for (std::size_t at = 0; at + UserRecord::kSize <= got; at += UserRecord::kSize) {
      const std::string_view record = std::string_view(buffer).substr(at, UserRecord::kSize);
      const std::string_view name = nameOf(record);
      if (!filter.mayHold(name)) continue;
      const auto entry = wanted.find(std::string(name));
      if (entry == wanted.end()) continue;
      const UserRecord user(record);
      // The name is copied out of the map entry before the entry is erased. The index counts from
      // the start of the file: the third record of the second block is 800 + 2 = 802.
      found.push_back({entry->first, static_cast<std::int64_t>(first + at / UserRecord::kSize), user.lostCarriers()});
      wanted.erase(entry);  // a later user of the name is not the caller
    }
  }
  return found;
}

}  // namespace

// Names without a user are simply missing from the result, which comes in file order and not in
// the order of the names.
std::vector<CountedUser> findCountedUsers(const std::string& usersPath, const std::vector<std::string>& names) {
  if (names.empty() || !fileExists(usersPath)) return {};
  auto file = env().open(usersPath, OpenMode::kRead);
  std::vector<CountedUser> found = findIn(*file, names);
  file->close();
  return found;
}

// Starts from the count noted in countBefore, not from what the file holds now, and stops at the
// field's limit: 32766 raised 3 times gives 32767 instead of overflowing to a negative number.
std::int16_t raisedCount(const CountedUser& user, int times) {
  std::int16_t count = user.countBefore;
  for (int i = 0; i < times && count != kHighestCount; ++i) ++count;
  return count;
}

void setLostCarrierCounts(const std::string& usersPath, const std::vector<std::pair<CountedUser, std::int16_t>>& counts) {
  if (counts.empty() || !fileExists(usersPath)) return;
  std::unique_ptr<File> file = env().open(usersPath, OpenMode::kReadWrite);
  try {
    const std::uint64_t records = file->length() / UserRecord::kSize;
    if (records == 0) return file->close();
    // Taken before any name is compared, so the check of a record and the write to it happen under
    // one lock.
    std::unique_ptr<ByteRangeLock> lock = env().lockBytes(usersPath, 0, records * UserRecord::kSize);
    bool written = false;
    // The records are read a window at a time, the users in file order.
    std::string window;
    std::uint64_t windowStart = 0;
    const auto record = [&](std::uint64_t index) -> std::string_view {
      // The view returned points into the window and is good only until a record outside that
      // window is asked for.
      if (window.empty() || index < windowStart || index >= windowStart + window.size() / UserRecord::kSize) {
        // Windows start at multiples of 800: index 1700 loads the records from 1600 on.
        windowStart = index - index % kUsersPerRead;
        window.resize(static_cast<std::size_t>(std::min(kUsersPerRead, records - windowStart)) * UserRecord::kSize);
        window.resize(file->readAt(windowStart * UserRecord::kSize, window.data(), window.size()));
        window.resize(window.size() - window.size() % UserRecord::kSize);
      }
      const std::size_t at = static_cast<std::size_t>(index - windowStart) * UserRecord::kSize;
      return at < window.size() ? std::string_view(window).substr(at, UserRecord::kSize) : std::string_view();
    };
    // Whether the user at `index` is named `name`; if so, it gets `count`.
    const auto give = [&](std::int64_t index, const std::string& name, std::int16_t count) {
      // The index may come from an earlier run's work record, and the user base may be shorter by
      // now.
      if (index < 0 || static_cast<std::uint64_t>(index) >= records) return false;
      const std::string_view bytes = record(static_cast<std::uint64_t>(index));
      if (bytes.empty() || nameOf(bytes) != name) return false;
      UserRecord user(bytes);
      // The count is already there, as after a run cut off later on: this is a success, and
      // nothing is written.
      if (user.lostCarriers() == count) return true;
      user.setLostCarriers(count);
      const std::uint64_t at = static_cast<std::uint64_t>(index) * UserRecord::kSize + kCountOffset;
      // Only the two bytes of the count go out, so the rest of the record stays as the file has
      // it.
      file->writeAt(at, user.data() + kCountOffset, 2);
      // The window has to follow the file, or another look at this record would still see the old
      // count.
      window.replace(static_cast<std::size_t>(index - static_cast<std::int64_t>(windowStart)) * UserRecord::kSize + kCountOffset,
                     2, reinterpret_cast<const char*>(user.data() + kCountOffset), 2);
      written = true;
      return true;
    };
    std::vector<std::pair<CountedUser, std::int16_t>> inOrder = counts;
    // In file order the window only moves forward, and no block is read twice in this pass.
    std::sort(inOrder.begin(), inOrder.end(), [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    std::vector<std::string> moved;
    std::unordered_map<std::string, std::int16_t> movedCounts;
    for (const auto& [user, count] : inOrder) {
      if (give(user.index, user.name, count)) continue;
      moved.push_back(user.name);
      movedCounts[user.name] = count;
    }
    // Users no longer at their noted place are looked for by name across the whole file; a name
    // found nowhere gets no count.
    for (const CountedUser& user : findIn(*file, moved)) give(user.index, user.name, movedCounts[user.name]);
    // The counts must be on the disk before the caller goes on to mark the log and remove its work
    // record.
    if (written) file->sync();
    file->close();
    lock->release();
  } catch (const DosError&) {
    // The lock was declared inside the try block and is already gone here, while the file,
    // declared outside it, still has to be closed. Closing quietly lets the first error reach the
    // caller.
    closeQuietly(file);
    throw;
  }
}

}  // namespace kt
