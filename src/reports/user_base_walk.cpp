#include "reports/user_base_walk.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

// The records are their bytes and nothing else, so that file bytes can be
// used as records where they lie.
static_assert(sizeof(UserRecord) == UserRecord::kSize && alignof(UserRecord) == 1 &&
              std::is_trivially_copyable_v<UserRecord>);
static_assert(sizeof(ExtraUserRecord) == ExtraUserRecord::kSize && alignof(ExtraUserRecord) == 1 &&
              std::is_trivially_copyable_v<ExtraUserRecord>);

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
  // The whole records of the mapping are visited where they lie, not copied.
  const std::int64_t wholeExtras = std::min<std::int64_t>(extraBytes.size() / ExtraUserRecord::kSize, kReachableExtras);
  const auto* extraRecords = reinterpret_cast<const ExtraUserRecord*>(extraBytes.data());
  const std::int64_t extraCount = std::min(roundedRecordCount(extraBytes.size(), ExtraUserRecord::kSize), kReachableExtras);
  const ExtraUserRecord noExtra;

  auto users = env().open(usersFile, OpenMode::kRead);
  const std::int64_t count = roundedRecordCount(users->length(), UserRecord::kSize);
  // Read straight into the records the visitor gets.
  std::vector<UserRecord> buffer(static_cast<std::size_t>(std::min(kUsersPerRead, count)));
  for (std::int64_t first = 0; first < count; first += kUsersPerRead) {
    const std::int64_t inRead = std::min(kUsersPerRead, count - first);
    const std::size_t wanted = static_cast<std::size_t>(inRead) * UserRecord::kSize;
    auto* bytes = reinterpret_cast<char*>(buffer.data());
    const std::size_t got = users->readAt(static_cast<std::uint64_t>(first) * UserRecord::kSize, bytes, wanted);
    std::fill(bytes + got, bytes + wanted, 0);  // a partial last record is completed with zeros
    for (std::int64_t i = 0; i < inRead; ++i) {
      const UserRecord& user = buffer[static_cast<std::size_t>(i)];
      const std::int64_t extra = user.extraIndex();
      if (extra >= 0 && extra < wholeExtras) {
        visit(user, extraRecords[extra]);
      } else if (extra >= 0 && extra < extraCount) {
        // The partial last record, completed with zeros.
        visit(user, ExtraUserRecord(extraBytes.substr(static_cast<std::size_t>(extra) * ExtraUserRecord::kSize)));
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
