#include "system/lost_carrier_counts.h"

#include "bbsfiles/user_files.h"
#include "common/record_file.h"
#include "common/text_file.h"

namespace kt {

namespace {

constexpr std::size_t kCountOffset = UserRecord::kLostCarriersOffset;
constexpr std::int16_t kHighestCount = 32767;

}  // namespace

void LostCarrierCounts::buildTable() {
  firstRecord_.clear();
  built_ = true;
  if (!fileExists(path_)) return;
  // Whole records only: a count is never written into a cut-off last record.
  const std::vector<UserRecord> users = readWholeRecords<UserRecord>(path_);
  firstRecord_.reserve(users.size());
  for (std::size_t i = 0; i < users.size(); ++i) firstRecord_.emplace(users[i].name(), i);
}

std::optional<std::size_t> LostCarrierCounts::recordOf(const std::string& name) {
  if (!built_) buildTable();
  const auto found = firstRecord_.find(name);
  if (found == firstRecord_.end()) return std::nullopt;
  return found->second;
}

bool LostCarrierCounts::addOne(const std::string& name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::optional<std::size_t> index = recordOf(name);
    if (!index) return false;
    if (!file_) file_ = env().open(path_, OpenMode::kReadWrite);
    const std::uint64_t offset = static_cast<std::uint64_t>(*index) * UserRecord::kSize;
    const auto lock = env().lockBytes(path_, offset, UserRecord::kSize);
    UserRecord user = readRecord<UserRecord>(*file_, static_cast<std::int64_t>(*index));
    if (user.name() != name) {
      // The base changed under the table: read the names again.
      buildTable();
      continue;
    }
    const std::int16_t count = user.lostCarriers();
    if (count == kHighestCount) return true;
    user.setLostCarriers(static_cast<std::int16_t>(count + 1));
    file_->writeAt(offset + kCountOffset, user.data() + kCountOffset, 2);
    return true;
  }
  return false;
}

void LostCarrierCounts::close() {
  if (file_) file_->close();
  file_.reset();
}

}  // namespace kt
