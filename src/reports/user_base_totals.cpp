/*
 * Adds up the totals in one pass over the users file, read in blocks, and takes a single byte from
 * the extended record of each user who called today. When a user's link leads outside the extended
 * records, the pass stops and returns with extraOutsideFile set; the sums then cover only part of
 * the file.
 */
#include "reports/user_base_totals.h"

#include <memory>
#include <vector>

#include "common/text.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::size_t kUsersPerRead = 800;  // about 126 KB
constexpr std::size_t kCallsTodayOffset = 249;

// The separators are not compared, so "12/21/93" and "12-21-93" are the same day. A date shorter
// than eight characters is no day at all.
bool sameDay(std::string_view lastCallDate, const std::string& today) {
  return lastCallDate.size() >= 8 && lastCallDate.compare(0, 2, today, 0, 2) == 0 &&
         lastCallDate.compare(3, 2, today, 3, 2) == 0 && lastCallDate.compare(6, 2, today, 6, 2) == 0;
}

}  // namespace

UserBaseTotals totalUserBase(const std::string& usersFile, const std::string& extrasFile, std::int64_t extraCount,
                             const std::string& lastCallerName, const std::string& today) {
  UserBaseTotals totals;
  auto users = env().open(usersFile, OpenMode::kRead);
  // Only the users who called today are looked up in KUSERS.BBS: read from
  // its mapping, not one read each.
  const std::unique_ptr<MappedFile> extras = env().mapForReading(extrasFile);
  const std::string_view extraBytes = extras->bytes();
  std::vector<UserRecord> buffer(kUsersPerRead);  // read straight into the records
  for (std::uint64_t offset = 0;;) {
    std::size_t got = users->readAt(offset, buffer.data(), buffer.size() * UserRecord::kSize);
    std::size_t count = got / UserRecord::kSize;
    for (std::size_t i = 0; i < count; ++i) {
      const UserRecord& user = buffer[i];
      // Deleted users are left out of these sums only; their link is still checked and their calls
      // still count.
      if (!user.isDeleted()) {
        ++totals.activeCallers;
        totals.uploads += user.uploads();
        totals.downloads += user.downloads();
        totals.uploadKB += user.uploadKB();
        totals.downloadKB += user.downloadKB();
      }
      const std::int64_t extra = user.extraIndex();
      if (extra < 0 || extra + 1 > extraCount) {
        totals.extraOutsideFile = true;
        return totals;
      }
      if (sameDay(user.lastCallDateChars(), today)) {
        // Link 2 with records of 684 bytes gives 2 * 684 + 249 = 1617. The bound is tested because
        // the count comes from the caller and the mapping may be shorter.
        const std::size_t at = static_cast<std::size_t>(extra) * ExtraUserRecord::kSize + kCallsTodayOffset;
        if (at < extraBytes.size()) totals.callsToday += static_cast<unsigned char>(extraBytes[at]);
      }
      totals.calls += user.timesCalled();
      if (equalsIgnoreCase(user.nameChars(), lastCallerName)) totals.lastCaller = user;
    }
    // A short block is the last one. A file of exactly 800 users takes a second read, which finds
    // none.
    if (count < kUsersPerRead) break;
    offset += got;
  }
  users->close();
  if (extras->wasCut())
    throw DosError(dos_error::kInputPastEnd, extrasFile + " was shortened by another program while it was read");
  return totals;
}

}  // namespace kt
