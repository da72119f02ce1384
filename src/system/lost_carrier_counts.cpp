#include "system/lost_carrier_counts.h"

#include <algorithm>

#include "bbsfiles/user_files.h"
#include "common/record_file.h"
#include "common/text_file.h"

namespace kt {

namespace {

constexpr std::size_t kCountOffset = UserRecord::kLostCarriersOffset;
constexpr std::int16_t kHighestCount = 32767;
constexpr std::uint64_t kUsersPerRead = 800;  // about 126 KB

}  // namespace

void LostCarrierCounts::buildTable() {
  firstRecord_.clear();
  built_ = true;
  if (!fileExists(path_)) return;
  // Whole records only: a count is never written into a cut-off last record.
  // Read a few hundred at a time into one buffer, the names straight from it.
  auto file = env().open(path_, OpenMode::kRead);
  const std::uint64_t count = file->length() / UserRecord::kSize;
  firstRecord_.reserve(static_cast<std::size_t>(count));
  std::string buffer(kUsersPerRead * UserRecord::kSize, '\0');
  for (std::uint64_t first = 0; first < count; first += kUsersPerRead) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kUsersPerRead, count - first)) * UserRecord::kSize;
    const std::size_t got = file->readAt(first * UserRecord::kSize, buffer.data(), wanted);
    for (std::size_t at = 0; at + UserRecord::kSize <= got; at += UserRecord::kSize)
      firstRecord_.emplace(std::string(pstringChars(std::string_view(buffer).substr(at, UserRecord::kSize), 0, 35)),
                           static_cast<std::size_t>(first) + at / UserRecord::kSize);
  }
  file->close();
}

std::optional<std::size_t> LostCarrierCounts::recordOf(const std::string& name) {
  if (!built_) buildTable();
  const auto found = firstRecord_.find(name);
  if (found == firstRecord_.end()) return std::nullopt;
  return found->second;
}

bool LostCarrierCounts::addOneAt(std::size_t index, const std::string& name) {
  if (!file_) file_ = env().open(path_, OpenMode::kReadWrite);
  const std::uint64_t offset = static_cast<std::uint64_t>(index) * UserRecord::kSize;
  UserRecord user = readRecord<UserRecord>(*file_, static_cast<std::int64_t>(index));
  if (user.name() != name) return false;
  const std::int16_t count = user.lostCarriers();
  if (count == kHighestCount) return true;
  user.setLostCarriers(static_cast<std::int16_t>(count + 1));
  file_->writeAt(offset + kCountOffset, user.data() + kCountOffset, 2);
  return true;
}

bool LostCarrierCounts::addOne(const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::optional<std::size_t> index = recordOf(name);
    if (!index) return false;
    const auto lock = env().lockBytes(path_, static_cast<std::uint64_t>(*index) * UserRecord::kSize, UserRecord::kSize);
    if (addOneAt(*index, name)) return true;
    // The base changed under the table: read the names again.
    buildTable();
  }
  return false;
}

void LostCarrierCounts::addEach(const std::vector<std::string>& names) {
  std::vector<std::pair<std::size_t, const std::string*>> records;
  for (const std::string& name : names)
    if (const std::optional<std::size_t> index = recordOf(name)) records.emplace_back(*index, &name);
  if (records.empty()) return;
  std::size_t first = records.front().first, last = first;
  for (const auto& [index, name] : records) {
    first = std::min(first, index);
    last = std::max(last, index);
  }
  std::size_t done = 0;
  {
    const auto lock = env().lockBytes(path_, static_cast<std::uint64_t>(first) * UserRecord::kSize,
                                      static_cast<std::uint64_t>(last - first + 1) * UserRecord::kSize);
    while (done < records.size() && addOneAt(records[done].first, *records[done].second)) ++done;
  }
  // The base changed under the table: the rest one at a time, as the names are found now.
  if (done < records.size()) buildTable();
  for (; done < records.size(); ++done) addOne(*records[done].second);
}

void LostCarrierCounts::close() {
  if (file_) file_->close();
  file_.reset();
}

}  // namespace kt
