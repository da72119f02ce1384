#include "reports/user_base_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::int64_t kUsersPerRead = 800;  // about 126 KB
// An extraIndex is an s16: records past 32768 can never be reached.
constexpr std::int64_t kReachableExtras = 32768;

// The reachable extended records of KUSERS.BBS, read whole in one pass (at
// most 22 MB), so that users in any link order cost no further reads.
std::string readExtras(const std::string& path) {
  if (!fileExists(path)) return {};
  auto file = env().open(path, OpenMode::kRead);
  const std::int64_t count =
      std::min(roundedRecordCount(file->length(), ExtraUserRecord::kSize), kReachableExtras);
  std::string bytes(static_cast<std::size_t>(count) * ExtraUserRecord::kSize, '\0');
  file->readAt(0, bytes.data(), bytes.size());  // a partial last record stays completed with zeros
  file->close();
  return bytes;
}

}  // namespace

std::int64_t walkUserBase(ExtraRecords extras, const UserVisitor& visit) {
  const SystemConfig& config = systemConfig();
  const std::string usersFile = config.bbsDir + kUsersFile;
  if (!fileExists(usersFile)) return 0;
  const std::string extraBytes = extras == ExtraRecords::kRead ? readExtras(config.bbsDir + kExtraUsersFile) : "";
  const auto extraCount = static_cast<std::int64_t>(extraBytes.size() / ExtraUserRecord::kSize);
  const ExtraUserRecord noExtra;

  auto users = env().open(usersFile, OpenMode::kRead);
  const std::int64_t count = roundedRecordCount(users->length(), UserRecord::kSize);
  std::vector<char> buffer(static_cast<std::size_t>(kUsersPerRead) * UserRecord::kSize);
  for (std::int64_t first = 0; first < count; first += kUsersPerRead) {
    const std::int64_t inRead = std::min(kUsersPerRead, count - first);
    const std::size_t wanted = static_cast<std::size_t>(inRead) * UserRecord::kSize;
    const std::size_t got = users->readAt(static_cast<std::uint64_t>(first) * UserRecord::kSize, buffer.data(), wanted);
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.begin() + static_cast<std::ptrdiff_t>(wanted), 0);
    for (std::int64_t i = 0; i < inRead; ++i) {
      const UserRecord user(std::string_view(buffer.data() + i * UserRecord::kSize, UserRecord::kSize));
      const std::int64_t extra = user.extraIndex();
      if (extra >= 0 && extra < extraCount) {
        visit(user, ExtraUserRecord(std::string_view(extraBytes).substr(
                        static_cast<std::size_t>(extra) * ExtraUserRecord::kSize, ExtraUserRecord::kSize)));
      } else {
        visit(user, noExtra);
      }
    }
  }
  users->close();
  return count;
}

}  // namespace kt
