/*
 * Runs whole commands on a small user base and compares the screen text and the files left behind.
 * One test plants the leftovers of a cut-off rewrite before a command starts; the other runs
 * commands one after another, so that each meets what the last one left.
 */
#include "users/user_base_lock.h"

#include <gtest/gtest.h>

#include "support/host_files.h"
#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using namespace fixture;

UserBaseBuilder twoUsers() {
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Ann Lee").security(10), ExtraUserRecordBuilder().alias("A"), LastReadRecordBuilder());
  base.add(UserRecordBuilder("Bob Gray").security(20), ExtraUserRecordBuilder(), LastReadRecordBuilder());
  return base;
}

// What an earlier run left: the marker and the new files it names (or only
// new files), and what the next command finds.
TEST(UserBaseLock, AnInterruptedRewriteIsCompletedOrUndoneWithOneLine) {
  const struct {
    const char* what;
    bool marker;
    const char* line;
    const char* usersAfter;
  } cases[] = {
      {"decided", true, "An interrupted rewrite of the user base was completed.\r\n", "new users"},
      {"not decided", false, "An interrupted rewrite of the user base was undone.\r\n", nullptr},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    test.write(twoUsers());
    const std::string oldUsers = *test.read("USERS.BBS");
    writeHostFile(test.bbs.path(".USERS.BBS.new"), "new users");
    // The marker counts as a decision only with both its heading and its end line. The empty third
    // field means no backup, so USERS.BBS is simply replaced.
    if (c.marker) writeHostFile(test.bbs.path(".userbase.rewrite"), "ktool rewrite\n.USERS.BBS.new\tUSERS.BBS\t\nend\n");
    highMsgCommand("0");  // any command that changes the user base looks first
    // The line about the rewrite comes after the command's own heading.
    EXPECT_EQ(test.screen.text(), headingText("Global Reset Highest Msg Read") + "Setting all users to 0\r\n\r\n" +
                                      c.line)
        << c.what;
    EXPECT_FALSE(test.exists(".USERS.BBS.new")) << c.what;
    EXPECT_FALSE(test.exists(".userbase.rewrite")) << c.what;
    if (c.usersAfter) {
      EXPECT_EQ(test.read("USERS.BBS"), c.usersAfter) << c.what;
    } else {
      // Only the size is compared, because the command itself may change bytes inside the old
      // records.
      EXPECT_EQ(test.read("USERS.BBS")->size(), oldUsers.size()) << c.what;
    }
  }
}

// A recover that changes nothing must not leave a backup without its live file, for instance,
// since the next rewrite would refuse to start.
TEST(UserBaseLock, ARecoverWithNothingToChangeLeavesNothingThatStopsTheNextRun) {
  UserTestBbs test;
  test.write(twoUsers());
  recoverCommand("");
  EXPECT_EQ(test.screen.text(), headingText("Recovering User Base"));
  test.screen.clear();
  packCommand("");
  EXPECT_EQ(test.screen.text(), headingText("Packing User Base") + "Number Of Users Removed: 0\r\n\r\n");
  recoverCommand("");
  // Drops the second recover's output, so that the comparison below sees only the sort.
  test.screen.clear();
  sortCommand("F");
  EXPECT_EQ(test.screen.text(), headingText("Sorting User Base") +
                                    "Cleaning user entries.\r\nSort Mode: First Name\r\nWriting new user files ...\r\n\r\n");
}

}  // namespace
}  // namespace kt
