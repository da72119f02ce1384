// The user base is never lost: a failure at any single file operation of PACK,
// SORT or RECOVER leaves the files as they were (or, once every new file is
// complete, the new user base whole), and a second run then works.
#include <gtest/gtest.h>

#include <functional>

#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::LastReadRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;
using fixture::UserTestBbs;

constexpr unsigned kKinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kCreate |
                            fault_op::kClose;

const char* const kLiveNames[] = {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"};
const char* const kBackupNames[] = {"USERS.BAK", "KUSERS.BAK", "LASTREAD.BAK", "NAMEIDX.BAK"};

std::string liveFiles(const UserTestBbs& test) {
  std::string all;
  for (const char* name : kLiveNames) {
    auto bytes = test.read(name);
    all += std::string(name) + "=" + (bytes ? *bytes : "<missing>") + "\n";
  }
  return all;
}

// Extended records shuffled (as after a SORT) or in user order (as after a PACK).
UserBaseBuilder testBase(bool shuffled = true) {
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Zed, Brown").security(10), ExtraUserRecordBuilder().alias("Z"),
           LastReadRecordBuilder().board(1, 1));
  base.add(UserRecordBuilder("Gone User").deleted(), {}, LastReadRecordBuilder().board(1, 2));
  base.add(UserRecordBuilder("Sysop").security(100), {}, LastReadRecordBuilder().board(1, 3));
  base.add(UserRecordBuilder("Amy  Lee").security(10).deleted().noKill(), ExtraUserRecordBuilder().comment("c"),
           LastReadRecordBuilder().board(1, 4));
  base.add(UserRecordBuilder("Bob Broken").security(10), {}, LastReadRecordBuilder().board(1, 5));
  if (shuffled) base.extraOrder({2, 4, 0, 1, 3});
  return base;
}

struct Command {
  const char* name;
  std::function<void()> run;
  UserBaseBuilder base;
  int committedAtMost;  // failures that can only come after the new files stand
};

std::vector<Command> commands() {
  UserBaseBuilder broken = testBase();
  broken.pointExtraAt(4, -1);
  UserBaseBuilder brokenInOrder = testBase(false);
  brokenInOrder.pointExtraAt(1, 7);
  return {
      {"PACK", [] { packCommand(""); }, testBase(), 4},
      {"PACK in user order", [] { packCommand(""); }, testBase(false), 4},
      {"SORT", [] { sortCommand("LF"); }, testBase(), 4},
      {"RECOVER", [] { recoverCommand(""); }, broken, 0},
      {"RECOVER in user order", [] { recoverCommand(""); }, brokenInOrder, 0},
  };
}

TEST(UserBaseFaults, EveryFailureLeavesTheUserBaseWholeAndASecondRunWorks) {
  for (const Command& command : commands()) {
    std::string cleanAfter, cleanScreen;
    int total = 0;
    {
      UserTestBbs test;
      test.write(command.base);
      test.fake.reset();
      command.run();
      total = test.fake.count(kKinds);
      cleanAfter = test.snapshot();
      cleanScreen = test.screen.text();
    }
    ASSERT_GT(total, 8) << command.name;

    int restored = 0, committed = 0;
    for (int n = 1; n <= total; ++n) {
      UserTestBbs test;
      test.write(command.base);
      const std::string before = test.snapshot();
      test.fake.reset();
      test.fake.failAt(kKinds, n, dos_error::kDiskFull);
      EXPECT_THROW(command.run(), DosError) << command.name << " failing at " << n;
      test.fake.reset();

      const std::string state = test.snapshot();
      if (state == before) {
        ++restored;
      } else {
        ++committed;
        EXPECT_TRUE(liveFiles(test) == cleanAfter.substr(0, cleanAfter.find("USERS.BAK=")))
            << command.name << " failing at " << n << " left neither the old nor the new user base";
        for (const char* name : {"USERS.NEW", "KUSERS.NEW", "LASTREAD.NEW", "NAMEIDX.NEW"})
          EXPECT_FALSE(test.exists(name)) << command.name << " " << n;
      }

      test.screen.clear();
      EXPECT_NO_THROW(command.run()) << command.name << " second run after failing at " << n;
      if (state == before) {
        EXPECT_TRUE(test.snapshot() == cleanAfter) << command.name << " " << n;
        EXPECT_EQ(test.screen.text(), cleanScreen) << command.name << " " << n;
      } else {
        EXPECT_TRUE(liveFiles(test) == cleanAfter.substr(0, cleanAfter.find("USERS.BAK=")))
            << command.name << " " << n;
      }
    }
    EXPECT_LE(committed, command.committedAtMost) << command.name;
    EXPECT_EQ(restored + committed, total) << command.name;
  }
}

// Once one operation has failed, every later rename and delete fails too:
// putting the old files back does not work either.
class RestoreFailsEnv : public FaultInjectingEnv {
 public:
  using FaultInjectingEnv::FaultInjectingEnv;
  void rename(const std::string& from, const std::string& to) override {
    if (failed()) throw DosError(dos_error::kPermissionDenied, "rename refused");
    FaultInjectingEnv::rename(from, to);
  }
  void remove(const std::string& path) override {
    if (failed()) throw DosError(dos_error::kPermissionDenied, "delete refused");
    FaultInjectingEnv::remove(path);
  }
};

TEST(UserBaseFaults, WhenPuttingBackFailsTooTheOldFilesStayCompleteAndAreNotDeletedLater) {
  for (const Command& command : commands()) {
    int total = 0;
    std::string cleanLive;
    std::vector<std::optional<std::string>> cleanNew;
    {
      UserTestBbs test;
      test.write(command.base);
      test.fake.reset();
      command.run();
      total = test.fake.count(kKinds);
      cleanLive = liveFiles(test);
      for (const char* name : kLiveNames) cleanNew.push_back(test.read(name));
    }
    int unrestored = 0;
    for (int n = 1; n <= total; ++n) {
      UserTestBbs test;
      test.write(command.base);
      std::vector<std::optional<std::string>> old;
      for (const char* name : kLiveNames) old.push_back(test.read(name));

      RestoreFailsEnv failing(realEnv());
      failing.fixedNow = test.fake.fixedNow;
      failing.fixedDiskSpace = test.fake.fixedDiskSpace;
      failing.fixedFreeMemory = test.fake.fixedFreeMemory;
      {
        ScopedEnv use(failing);
        failing.failAt(kKinds, n, dos_error::kDiskFull);
        EXPECT_THROW(command.run(), DosError) << command.name << " " << n;
      }
      auto oldDataKept = [&](const char* when) {
        for (std::size_t f = 0; f < 4; ++f) {
          if (!old[f]) continue;
          bool kept = test.read(kLiveNames[f]) == old[f] || test.read(kBackupNames[f]) == old[f];
          EXPECT_TRUE(kept) << command.name << " " << n << " " << when << ": " << kLiveNames[f];
        }
      };
      // No file under a family name is ever a new file only partly written.
      for (std::size_t f = 0; f < 4; ++f) {
        auto live = test.read(kLiveNames[f]);
        EXPECT_TRUE(!live || live == old[f] || live == cleanNew[f]) << command.name << " " << n << " " << kLiveNames[f];
      }
      bool committedBefore = test.read("USERS.BAK") == std::nullopt;  // backups already gone: new base stands
      if (!committedBefore) oldDataKept("after the failure");
      if (!test.exists("USERS.BBS")) ++unrestored;

      // A second run refuses or does its work; it never deletes the only copy.
      test.screen.clear();
      try {
        command.run();
      } catch (const DosError&) {
      }
      if (liveFiles(test) != cleanLive && !committedBefore) oldDataKept("after a second run");
    }
    EXPECT_GT(unrestored, 0) << command.name;
  }
}

}  // namespace
}  // namespace kt
