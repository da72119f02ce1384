/*
 * Runs aliasCommand on a test BBS with five user records, then checks the two list files, the
 * screen text and what is left on the disk. The fixture writes the users first; a test then
 * changes the files, the free space or the faults and starts the command through run(), or through
 * dispatchCommand where the exit status matters. SpaceOfPath sits in front of the fixture's
 * fault-injecting environment, so free space and failing operations can be set separately.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/dispatcher.h"
#include "common/program_exit.h"
#include "common/system_config.h"
#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = reportHeading("Creating Alias Only List");

// The rule of 65 bars is the inner width of a row: a blank, 37 for the name, 12 for the date, 10
// for the time, 4 for the calls and a blank.
const std::string kTop = "     \xC9" + std::string(65, '\xCD') + "\xBB\r\n" +
                         "     \xBA Name                                 Last Call            Calls \xBA\r\n" +
                         "     \xCC" + std::string(65, '\xCD') + "\xB9\r\n";
const std::string kBottom = "     \xC8" + std::string(65, '\xCD') + "\xBC\r\n";

// Measures free space as a test sets it, noting which path was asked about.
struct SpaceOfPath : FaultInjectingEnv {
  using FaultInjectingEnv::FaultInjectingEnv;
  std::optional<DiskSpace> diskSpace(const std::string& path) override {
    askedAbout = path;
    return space;
  }
  std::optional<DiskSpace> space = DiskSpace{3ull << 30, 4ull << 30};  // more than 2 GiB free
  std::string askedAbout;
};

struct AliasTest : ::testing::Test {
  AliasTest() {
    users.add(UserRecordBuilder("Ann Lee").lastCall("12-21-93", "15:30").timesCalled(12),
              ExtraUserRecordBuilder().alias("Annie"));
    users.add(UserRecordBuilder("Gone User").deleted().timesCalled(3), ExtraUserRecordBuilder().alias("Ghost"));
    users.add(UserRecordBuilder("Bob Gray").lastCall("01-02-94", "09:05").timesCalled(9999));
    // The 35 characters fit the name cell of 37. The calls have five digits, one more than their
    // cell, so they appear as %32767 and push the right border out by two columns.
    users.add(UserRecordBuilder("Many Calls").lastCall("12-20-93", "23:59").timesCalled(32767),
              ExtraUserRecordBuilder().alias("An alias of thirty-five characters!"));
    // This user's link to the extra record is set to -7 below, which leads to no record, so the
    // row falls back to the name. Without a last call, date and time give 12 + 10 = 22 blanks.
    users.add(UserRecordBuilder("Lost Link").timesCalled(-1), ExtraUserRecordBuilder().alias("Never shown"));
    users.pointExtraAt(4, -7);
    users.write(t.bbs.bbsDir());
  }
  std::string file(const char* name) const { return readHostFile(t.bbs.textDir() + name); }
  std::string run() {
    t.screen.clear();
    aliasCommand("");
    return t.screen.text();
  }

  ReportTestBbs t;
  // Built after t and before useSpace, in the order of declaration: it wraps t.fake, so a fault
  // set there still reaches the command.
  SpaceOfPath space{t.fake};
  ScopedEnv useSpace{space};
  UserBaseBuilder users;
};

const std::string kList = kTop +
                          "     \xBA Annie                                12-21-93    15:30       12 \xBA\r\n"
                          "     \xBA Bob Gray                             01-02-94    09:05     9999 \xBA\r\n"
                          "     \xBA An alias of thirty-five characters!  12-20-93    23:59     %32767 \xBA\r\n"
                          "     \xBA Lost Link                            " + std::string(22, ' ') + "  -1 \xBA\r\n" +
                          kBottom;

TEST_F(AliasTest, WritesBothFilesWithEveryActiveUserUnderTheAliasOrTheName) {
  writeHostFile(t.bbs.textDir() + "ALIAS.ASC", "an old list\r\n");
  ::chmod((t.bbs.textDir() + "ALIAS.ASC").c_str(), 0640);
  EXPECT_EQ(run(), kHeading);
  EXPECT_EQ(file("alias.ans"), kList);
  EXPECT_EQ(file("ALIAS.ASC"), kList);  // the old file replaced under its own spelling, its permissions kept
  struct stat info {};
  ::stat((t.bbs.textDir() + "ALIAS.ASC").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(space.askedAbout, systemConfig().textPath);
}

TEST_F(AliasTest, TooLittleSpaceOnTheTextDriveWritesNothing) {
  const auto before = t.snapshot();
  // 5 users: 790 bytes of USERS.BBS, 790 x 226 / 158 + 700 = 1830.
  for (std::uint64_t free : {0ull, 1829ull}) {
    space.space = DiskSpace{free, 1ull << 40};
    EXPECT_EQ(run(), kHeading + "Insufficient disk space.\r\nSpace available: " + std::to_string(free) +
                         "\r\nSpace required: 1830\r\n");
  }
  space.space.reset();  // a drive that cannot be measured
  EXPECT_EQ(run(), kHeading + "Insufficient disk space.\r\nSpace available:-1\r\nSpace required: 1830\r\n");
  EXPECT_EQ(t.snapshot(), before);
  // Exactly the required amount is enough, as the command refuses only less.
  space.space = DiskSpace{1830, 1ull << 40};
  EXPECT_EQ(run(), kHeading);
}

// A missing user file counts as length 0, so only the fixed 700 bytes are required and the walk
// yields no rows.
TEST_F(AliasTest, WithoutUserFilesTheListsAreEmptyAndNoUserFileIsMade) {
  std::filesystem::remove(t.bbs.bbsDir() + "USERS.BBS");
  std::filesystem::remove(t.bbs.bbsDir() + "KUSERS.BBS");
  EXPECT_EQ(run(), kHeading);
  EXPECT_EQ(file("alias.ans"), kTop + kBottom);
  EXPECT_FALSE(std::filesystem::exists(t.bbs.bbsDir() + "USERS.BBS"));
  EXPECT_FALSE(std::filesystem::exists(t.bbs.bbsDir() + "KUSERS.BBS"));
}

TEST_F(AliasTest, AFailureHalfWayLeavesTheOldListsAndEndsThroughTheTrap) {
  writeHostFile(t.bbs.textDir() + "alias.ans", "old ans\r\n");
  writeHostFile(t.bbs.textDir() + "alias.asc", "old asc\r\n");
  // The rename matters most: alias.ans is committed before alias.asc, so a failure of the first
  // rename is the last point at which both old lists are still in place.
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    const auto before = t.snapshot();
    t.fake.reset();
    t.fake.failAt(kind, 1);
    t.screen.clear();
    int status = 0;
    try {
      dispatchCommand("ALIAS");
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, 1) << kind;
    EXPECT_TRUE(t.screen.text().ends_with("Error 61 occurred in module REPORTS.  See manual for details.\r\n"))
        << t.screen.text();
    EXPECT_EQ(t.snapshot(), before) << kind;  // the old lists, and no temporary file left behind
  }
  t.fake.reset();
}

}  // namespace
}  // namespace kt
