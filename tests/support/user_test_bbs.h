#pragma once
// For tests only (uses GoogleTest). A test BBS for the user commands: a TempBbs
// installed as the process-wide configuration, a fixed clock (21 Dec 1993
// 16:05:09), plenty of disk space and memory, a small help file in the program
// directory (KTOOL_HOME), the screen captured, and short hands for the user
// base files. Files are looked up in bbsDir without regard to case, as the
// program itself finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/output_channel.h"
#include "common/text.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"
#include "support/user_builders.h"

namespace kt::fixture {

inline std::size_t firstDifference(const std::string& a, const std::string& b);

inline const char* const kUserHelpFile =
    "*kill*\r\nKILL low high days [PACK]\r\n*end*\r\n"
    "*sort*\r\nSORT modes\r\n*end*\r\n";

// The user files, their backups and the new files of a rewrite, by the names
// the directory shows.
inline const char* const kUserBaseNames[] = {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS",
                                              "USERS.BAK", "KUSERS.BAK", "LASTREAD.BAK", "NAMEIDX.BAK",
                                              "USERS.NEW", "KUSERS.NEW", "LASTREAD.NEW", "NAMEIDX.NEW"};

// One user of a test base: the main and the extended record.
struct Member {
  UserRecordBuilder user;
  ExtraUserRecordBuilder extra;
};

struct UserTestBbs {
  UserTestBbs() {
    bbs.install();
    fake.fixedNow = DateTime{1993, 12, 21, 16, 5, 9};
    fake.fixedDiskSpace = DiskSpace{1ull << 40, 1ull << 41};
    fake.fixedFreeMemory = 1ull << 30;
    if (const char* home = std::getenv("KTOOL_HOME")) oldHome_ = home;
    writeHostFile(bbs.root() + "/ktool.h01", kUserHelpFile);
    ::setenv("KTOOL_HOME", bbs.root().c_str(), 1);
  }
  ~UserTestBbs() {
    if (oldHome_) {
      ::setenv("KTOOL_HOME", oldHome_->c_str(), 1);
    } else {
      ::unsetenv("KTOOL_HOME");
    }
  }
  UserTestBbs(const UserTestBbs&) = delete;
  UserTestBbs& operator=(const UserTestBbs&) = delete;

  void write(const UserBaseBuilder& base) const { base.write(bbs.bbsDir()); }

  // The host file in bbsDir named `dosName` in any case; nothing when missing.
  std::optional<std::string> hostPathOf(const std::string& dosName) const {
    for (const auto& entry : std::filesystem::directory_iterator(bbs.bbsDir()))
      if (equalsIgnoreCase(entry.path().filename().string(), dosName)) return entry.path().string();
    return std::nullopt;
  }
  bool exists(const std::string& dosName) const { return hostPathOf(dosName).has_value(); }
  std::optional<std::string> read(const std::string& dosName) const {
    auto path = hostPathOf(dosName);
    if (!path) return std::nullopt;
    return readHostFile(*path);
  }

  // The four files and four backups (or their absence) in one text, to prove
  // that a command left everything as it was.
  std::string snapshot() const {
    std::string all;
    for (const char* name : kUserBaseNames) {
      auto bytes = read(name);
      all += std::string(name) + "=" + (bytes ? *bytes : "<missing>") + "\n";
    }
    return all;
  }

  // The four files exactly as `base` builds them (an omitted file missing).
  void expectBase(const UserBaseBuilder& base) const {
    for (UserFile file : {UserFile::kUsers, UserFile::kExtras, UserFile::kLastRead, UserFile::kNameIndex}) {
      auto expected = base.bytes(file);
      auto actual = read(userFileName(file));
      EXPECT_EQ(actual.has_value(), expected.has_value()) << userFileName(file);
      if (actual && expected) {
        EXPECT_EQ(firstDifference(*actual, *expected), std::string::npos)
            << userFileName(file) << ": lengths " << actual->size() << " and " << expected->size();
      }
    }
  }
  void expectNoBackups() const {
    for (const char* name : {"USERS.BAK", "KUSERS.BAK", "LASTREAD.BAK", "NAMEIDX.BAK", "USERS.NEW", "KUSERS.NEW",
                             "LASTREAD.NEW", "NAMEIDX.NEW"})
      EXPECT_FALSE(exists(name)) << name;
  }

  TempBbs bbs;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
  ScreenCapture screen;

 private:
  std::optional<std::string> oldHome_;
};

// The offset of the first byte in which two texts differ (npos: none).
inline std::size_t firstDifference(const std::string& a, const std::string& b) {
  auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return std::string::npos;
  return static_cast<std::size_t>(ia - a.begin());
}

// A heading as writeHeading writes it.
inline std::string headingText(const std::string& title) {
  return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
}

}  // namespace kt::fixture
