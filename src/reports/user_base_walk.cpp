#include "reports/user_base_walk.h"

#include <algorithm>
#include <cstring>
#include <memory>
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

// KUSERS.BBS mapped whole: its records are read straight from the file
// cache, in whatever order the users point at them.
std::unique_ptr<MappedFile> mapExtras(const std::string& path) {
  if (!fileExists(path)) return nullptr;
  return env().mapForReading(path);
}

}  // namespace

std::int64_t walkUserBase(ExtraRecords extras, const UserVisitor& visit) {
  const SystemConfig& config = systemConfig();
  const std::string usersFile = config.bbsDir + kUsersFile;
  if (!fileExists(usersFile)) return 0;
  const std::string extrasFile = config.bbsDir + kExtraUsersFile;
  const std::unique_ptr<MappedFile> extrasMap = extras == ExtraRecords::kRead ? mapExtras(extrasFile) : nullptr;
  const std::string_view extraBytes = extrasMap ? extrasMap->bytes() : std::string_view();
  const std::int64_t extraCount = std::min(roundedRecordCount(extraBytes.size(), ExtraUserRecord::kSize), kReachableExtras);
  const ExtraUserRecord noExtra;
  ExtraUserRecord scratch;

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
        const std::string_view bytes =
            extraBytes.substr(static_cast<std::size_t>(extra) * ExtraUserRecord::kSize, ExtraUserRecord::kSize);
        if (bytes.size() == ExtraUserRecord::kSize) {
          std::memcpy(scratch.data(), bytes.data(), bytes.size());  // one record reused: no clearing per user
          visit(user, scratch);
        } else {
          visit(user, ExtraUserRecord(bytes));  // the partial last record, completed with zeros
        }
      } else {
        visit(user, noExtra);
      }
    }
  }
  users->close();
  if (extrasMap && extrasMap->wasCut())
    throw DosError(dos_error::kInputPastEnd, extrasFile + " was shortened by another program while it was read");
  return count;
}

}  // namespace kt
