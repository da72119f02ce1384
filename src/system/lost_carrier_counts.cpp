/*
 * Adds the waiting lost-carrier counts to the user file in one pass. The records are read in
 * blocks, a filter on a few name bytes skips most of them, and a map lookup settles the rest. Only
 * the count field of a matching record is written back.
 */
#include "system/lost_carrier_counts.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "bbsfiles/user_files.h"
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
  void add(std::string_view name) {
    if (name.size() <= kLongestName) held_[slot(name)] = true;
  }
  bool mayHold(std::string_view name) const { return held_[slot(name)]; }

 private:
  // Different names may share a slot, so a hit still needs the map lookup, but an added name is
  // never missed. For an empty name, size() - 1 wraps round and byte() gives 0.
  static std::size_t slot(std::string_view name) {
    const auto byte = [&](std::size_t at) { return at < name.size() ? static_cast<unsigned char>(name[at]) : 0u; };
    const std::size_t mixed = name.size() * 40503u + byte(0) * 7u + byte(1) * 1031u + byte(name.size() - 1) * 65599u;
    return mixed % kSlots;
  }
  static constexpr std::size_t kSlots = 1 << 16;
  std::array<bool, kSlots> held_{};
};

}  // namespace

void LostCarrierCounts::write() {
  // Taken out before any file access, so an early return or an exception leaves nothing behind to
  // be added again.
  std::unordered_map<std::string, int> waiting = std::move(waiting_);
  waiting_.clear();
  if (waiting.empty() || !fileExists(path_)) return;
  NameFilter filter;
  for (const auto& [name, times] : waiting) filter.add(name);

  auto file = env().open(path_, OpenMode::kReadWrite);
  // The division drops a partial record at the end.
  const std::uint64_t count = file->length() / UserRecord::kSize;
  if (count == 0) return file->close();
  // Taken before the first read, so the counts are read and written under the same lock.
  const auto lock = env().lockBytes(path_, 0, count * UserRecord::kSize);
  std::string buffer(kUsersPerRead * UserRecord::kSize, '\0');
  for (std::uint64_t first = 0; first < count && !waiting.empty(); first += kUsersPerRead) {
    const std::size_t wanted = static_cast<std::size_t>(std::min(kUsersPerRead, count - first)) * UserRecord::kSize;
    const std::size_t got = file->readAt(first * UserRecord::kSize, buffer.data(), wanted);
    for (std::size_t at = 0; at + UserRecord::kSize <= got; at += UserRecord::kSize) {
      const std::string_view record = std::string_view(buffer).substr(at, UserRecord::kSize);
      const std::string_view name = pstringChars(record, 0, kLongestName);
      if (!filter.mayHold(name)) continue;
      const auto found = waiting.find(std::string(name));
      if (found == waiting.end()) continue;
      UserRecord user(record);
      std::int16_t lostCarriers = user.lostCarriers();
      // Stops at the top instead of overflowing: 32766 with two more becomes 32767.
      for (int i = 0; i < found->second && lostCarriers != kHighestCount; ++i) ++lostCarriers;
      // Once the map is empty, the outer loop also stops reading further blocks.
      waiting.erase(found);  // a later user of the name is not the caller
      if (lostCarriers == user.lostCarriers()) continue;
      user.setLostCarriers(lostCarriers);
      file->writeAt(first * UserRecord::kSize + at + kCountOffset, user.data() + kCountOffset, 2);
    }
  }
  file->close();
}

}  // namespace kt
