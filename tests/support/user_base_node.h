#pragma once
// For tests only. What a DOS node writes into the user base while it runs,
// straight to the host files and without any lock: a new caller appended to
// each of the four files in turn, linked to the ends the files have at that
// moment, and a caller's log-off, counted in the caller's record in place.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/host_files.h"
#include "support/user_builders.h"

namespace kt::fixture {

struct UserBaseNode {
  std::string bbsDir;  // a host directory, ending in "/"

  std::string path(UserFile file) const { return bbsDir + userFileName(file); }
  std::uint64_t length(UserFile file) const { return std::filesystem::file_size(path(file)); }
  void append(UserFile file, std::string_view bytes) const { appendHostFile(path(file), bytes); }

  void appendNewCaller(std::string_view name = "New Caller") const {
    const auto userIndex = static_cast<std::int16_t>(length(UserFile::kUsers) / UserRecord::kSize);
    const auto extraIndex = static_cast<std::int16_t>(length(UserFile::kExtras) / ExtraUserRecord::kSize);
    const UserRecord user = UserRecordBuilder(name).lastCall("12-21-93").security(10).extraIndex(extraIndex).build();
    const ExtraUserRecord extra = ExtraUserRecordBuilder().name(name).alias("Newbie").userIndex(userIndex).build();
    append(UserFile::kUsers, user.bytes());
    append(UserFile::kExtras, extra.bytes());
    append(UserFile::kLastRead, LastReadRecordBuilder().board(1, 77).build().bytes());
    append(UserFile::kNameIndex, nameIndexFor(user, extra).bytes());
  }

  void countACall(std::string_view name) const {
    std::fstream file(path(UserFile::kUsers), std::ios::binary | std::ios::in | std::ios::out);
    std::string record(UserRecord::kSize, '\0');
    for (std::streamoff at = 0; file.seekg(at) && file.read(record.data(), UserRecord::kSize);
         at += UserRecord::kSize) {
      UserRecord user(record);
      if (user.name() != name) continue;
      user.setTimesCalled(static_cast<std::int16_t>(user.timesCalled() + 1));
      file.seekp(at);
      file.write(user.bytes().data(), UserRecord::kSize);
      file.flush();
      return;
    }
    throw std::runtime_error("no user " + std::string(name));
  }
};

}  // namespace kt::fixture
