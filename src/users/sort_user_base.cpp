#include "users/sort_user_base.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kt {

namespace {

// Records read out of file order are asked for this many records ahead.
constexpr std::size_t kPrefetchAhead = 4;

void prefetchBytes(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 64) __builtin_prefetch(bytes.data() + at);
}

}  // namespace

// KUSERS.BBS record by record, each changed as an update in place would
// change it: a record that is written gets its whole 684 bytes (a partial last
// record is completed), one that is not keeps its bytes as they were.
AliasCrcs writeSortedExtras(const std::vector<SortedUser>& sorted, const CleanedUsers& users,
                            const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                            const RecordImage<ExtraUserRecord>& extras, FileAppender& out) {
  std::vector<std::int32_t> newUserIndex(static_cast<std::size_t>(extraCount), -1);
  for (std::size_t k = 0; k < sorted.size(); ++k)
    newUserIndex[static_cast<std::size_t>(sorted[k].extraIndex)] = static_cast<std::int32_t>(k);

  AliasCrcs aliasCrcs(static_cast<std::size_t>(extraCount));
  for (std::int64_t j = 0; j < extraCount; ++j) {
    const auto at = static_cast<std::size_t>(j);
    if (at + kPrefetchAhead < nameSource.size() && nameSource[at + kPrefetchAhead] >= 0)
      __builtin_prefetch(users.bytesOf(nameSource[at + kPrefetchAhead]).data());
    if (nameSource[at] < 0 && newUserIndex[at] < 0) {
      out.append(extras.bytesOf(j));  // not written: kept as it is
      continue;
    }
    ExtraUserRecord& record = out.appendRecordInPlace<ExtraUserRecord>(extras.bytesOf(j));
    // A user record counts only when it holds at least half of its bytes:
    // its name field is always whole.
    if (nameSource[at] >= 0) record.setNameField(users.bytesOf(nameSource[at]));
    if (newUserIndex[at] >= 0) {
      record.setUserIndex(static_cast<std::int16_t>(newUserIndex[at]));
      if (!record.aliasChars().empty()) aliasCrcs[at] = nameIndexCrc(record.aliasChars());
    }
  }
  // A tail shorter than half a record counts as no record and stays as it is.
  const std::uint64_t counted = static_cast<std::uint64_t>(extraCount) * ExtraUserRecord::kSize;
  if (extras.length() > counted) out.append(extras.bytesOf(extraCount));
  return aliasCrcs;
}

void writeSortedUsers(const std::vector<SortedUser>& sorted, const CleanedUsers& users, const AliasCrcs& aliasCrcs,
                      const RecordImage<LastReadRecord>& lastReads, const SortedUsersOutput& out) {
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (k + kPrefetchAhead < sorted.size()) {
      const SortedUser& ahead = sorted[k + kPrefetchAhead];
      lastReads.prefetch(ahead.origin);
      prefetchBytes(users.bytesOf(ahead.origin));
    }
    const SortedUser& entry = sorted[k];
    const std::string_view user = users.bytesOf(entry.origin);
    out.users.appendRecord(user, UserRecord::kSize);
    out.lastReads.appendRecord(lastReads.bytesOf(entry.origin), LastReadRecord::kSize);
    // As nameIndexOf builds it: an empty alias takes the name's CRC.
    NameIndexRecord index;
    index.setNameCrc(nameIndexCrc(pstringChars(user, 0, 35)));
    index.setAliasCrc(aliasCrcs[static_cast<std::size_t>(entry.extraIndex)].value_or(index.nameCrc()));
    out.nameIndex.append(index.bytes());
  }
}

}  // namespace kt
