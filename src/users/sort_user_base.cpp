#include "users/sort_user_base.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kt {

namespace {

const UserRecord& userAt(const std::vector<UserRecord>& users, const SortEntry& entry) {
  return users[static_cast<std::size_t>(entry.origin)];
}

// KUSERS.BBS record by record, each changed as an update in place would
// change it: a record that is written gets its whole 684 bytes (a partial last
// record is completed), one that is not keeps its bytes as they were. The
// records are patched where they lie in a batch, a chunk of the file at a time.
// Returns the alias of every extended record.
std::vector<std::string> writeExtras(const std::vector<SortEntry>& table, const std::vector<UserRecord>& users,
                                     const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                                     SequentialRecordReader<ExtraUserRecord>& extras, FileAppender& out) {
  constexpr std::size_t kSize = ExtraUserRecord::kSize;
  constexpr std::size_t kNameField = UserRecord::kNameFieldWidth;
  constexpr std::size_t kUserIndexAt = 172, kAliasAt = 185, kAliasWidth = 35;
  std::vector<std::int32_t> newUserIndex(static_cast<std::size_t>(extraCount), -1);
  for (std::size_t k = 0; k < table.size(); ++k)
    newUserIndex[static_cast<std::size_t>(userAt(users, table[k]).extraIndex())] = static_cast<std::int32_t>(k);

  std::vector<std::string> aliases(static_cast<std::size_t>(extraCount));
  constexpr auto kBatch = static_cast<std::int64_t>(SequentialRecordReader<ExtraUserRecord>::kChunkRecords);
  std::string batch;
  for (std::int64_t first = 0; first < extraCount; first += kBatch) {
    const std::int64_t last = std::min(first + kBatch, extraCount);
    batch.clear();
    for (std::int64_t j = first; j < last; ++j) {
      const auto at = static_cast<std::size_t>(j);
      const std::size_t start = batch.size();
      batch.append(extras.bytesOf(j));
      const bool written = nameSource[at] >= 0 || newUserIndex[at] >= 0;
      if (written) batch.resize(start + kSize, '\0');
      char* record = batch.data() + start;
      if (nameSource[at] >= 0)
        std::memcpy(record, users[static_cast<std::size_t>(nameSource[at])].nameField().data(), kNameField);
      if (newUserIndex[at] >= 0) {
        const auto index = static_cast<std::uint16_t>(newUserIndex[at]);
        record[kUserIndexAt] = static_cast<char>(index & 0xFF);
        record[kUserIndexAt + 1] = static_cast<char>(index >> 8);
      }
      if (batch.size() - start > kAliasAt) {
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(record[kAliasAt]), kAliasWidth);
        aliases[at].assign(record + kAliasAt + 1, std::min(length, batch.size() - start - kAliasAt - 1));
      }
    }
    out.append(batch);
  }
  // A tail shorter than half a record counts as no record and stays as it is.
  const std::uint64_t counted = static_cast<std::uint64_t>(extraCount) * kSize;
  if (extras.length() > counted) out.append(extras.bytesOf(extraCount));
  return aliases;
}

}  // namespace

void writeSortedUserBase(const std::vector<SortEntry>& table, const std::vector<UserRecord>& users,
                         const std::vector<std::int32_t>& nameSource, std::int64_t extraCount,
                         SequentialRecordReader<ExtraUserRecord>& extras, const RecordImage<LastReadRecord>& lastReads,
                         const SortOutput& out) {
  const std::vector<std::string> aliases = writeExtras(table, users, nameSource, extraCount, extras, out.extras);
  for (const SortEntry& entry : table) {
    const UserRecord& user = userAt(users, entry);
    out.users.append(user.bytes());
    out.lastReads.appendRecord(lastReads.bytesOf(entry.origin), LastReadRecord::kSize);
    out.nameIndex.append(nameIndexOf(user.name(), aliases[static_cast<std::size_t>(user.extraIndex())]).bytes());
  }
}

}  // namespace kt
