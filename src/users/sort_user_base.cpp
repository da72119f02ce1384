#include "users/sort_user_base.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace kt {

namespace {

// Records read out of file order are asked for this many records ahead.
constexpr std::size_t kPrefetchAhead = 4;

void prefetchBytes(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 64) __builtin_prefetch(bytes.data() + at);
}

// KUSERS.BBS record by record, each changed as an update in place would
// change it: a record that is written gets its whole 684 bytes (a partial last
// record is completed), one that is not keeps its bytes as they were. The
// records are patched in batches as large as the appender's buffer, each going
// out in one write. Returns the index CRC of the alias of every record that a
// user points at (nothing for an empty alias).
std::vector<std::optional<std::int32_t>> writeExtras(const std::vector<SortEntry>& table,
                                                     const CleanedUsers& users,
                                                     const std::vector<std::int32_t>& nameSource,
                                                     std::int64_t extraCount,
                                                     const RecordImage<ExtraUserRecord>& extras, FileAppender& out) {
  constexpr std::size_t kSize = ExtraUserRecord::kSize;
  constexpr std::size_t kNameField = UserRecord::kNameFieldWidth;
  constexpr std::size_t kUserIndexAt = 172, kAliasAt = 185, kAliasWidth = 35;
  std::vector<std::int32_t> newUserIndex(static_cast<std::size_t>(extraCount), -1);
  for (std::size_t k = 0; k < table.size(); ++k)
    newUserIndex[static_cast<std::size_t>(table[k].extraIndex)] = static_cast<std::int32_t>(k);

  std::vector<std::optional<std::int32_t>> aliasCrcs(static_cast<std::size_t>(extraCount));
  constexpr auto kBatch = static_cast<std::int64_t>(FileAppender::kBufferSize / kSize + 1);
  std::string batch;
  batch.reserve(static_cast<std::size_t>(kBatch) * kSize);
  for (std::int64_t first = 0; first < extraCount; first += kBatch) {
    const std::int64_t last = std::min(first + kBatch, extraCount);
    batch.clear();
    for (std::int64_t j = first; j < last; ++j) {
      const auto at = static_cast<std::size_t>(j);
      if (j + kPrefetchAhead < extraCount && nameSource[at + kPrefetchAhead] >= 0)
        __builtin_prefetch(users.bytesOf(nameSource[at + kPrefetchAhead]).data());
      const std::size_t start = batch.size();
      batch.append(extras.bytesOf(j));
      if (nameSource[at] < 0 && newUserIndex[at] < 0) continue;  // not written: kept as it is
      batch.resize(start + kSize, '\0');
      char* record = batch.data() + start;
      // A user record counts only when it holds at least half of its bytes:
      // its name field is always whole.
      if (nameSource[at] >= 0) std::memcpy(record, users.bytesOf(nameSource[at]).data(), kNameField);
      if (newUserIndex[at] >= 0) {
        const auto index = static_cast<std::uint16_t>(newUserIndex[at]);
        record[kUserIndexAt] = static_cast<char>(index & 0xFF);
        record[kUserIndexAt + 1] = static_cast<char>(index >> 8);
        const std::string_view alias = pstringChars(std::string_view(record, kSize), kAliasAt, kAliasWidth);
        if (!alias.empty()) aliasCrcs[at] = nameIndexCrc(alias);
      }
    }
    out.append(batch);
  }
  // A tail shorter than half a record counts as no record and stays as it is.
  const std::uint64_t counted = static_cast<std::uint64_t>(extraCount) * kSize;
  if (extras.length() > counted) out.append(extras.bytesOf(extraCount));
  return aliasCrcs;
}

}  // namespace

void writeSortedUserBase(const std::vector<SortEntry>& table, const CleanedUsers& users,
                         const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                         const RecordImage<ExtraUserRecord>& extras, const RecordImage<LastReadRecord>& lastReads,
                         const SortOutput& out) {
  const auto aliasCrcs = writeExtras(table, users, nameSource, extraCount, extras, out.extras);
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (k + kPrefetchAhead < table.size()) {
      const SortEntry& ahead = table[k + kPrefetchAhead];
      lastReads.prefetch(ahead.origin);
      prefetchBytes(users.bytesOf(ahead.origin));
    }
    const SortEntry& entry = table[k];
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
