/*
 * Runs killCommand on small user bases and compares the screen text and the user files with what
 * each case should leave. The cases follow the command's own path: arguments refused with help, a
 * bad range, the choice of users, the optional pack, then an error partway and a missing user
 * file. Expected files are built from the same builder records that were written, with the deleted
 * bit set by hand where KILL should set it. The last test replays one KILL again and again,
 * letting a node write at a different step each time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/node_beside_env.h"
#include "support/user_base_node.h"
#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::headingText;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

// The clock of UserTestBbs stands at 21 Dec 1993 16:05:09.
UserBaseBuilder mixedBase() {
  // Cases name users by their position here, 0 for Old Zero up to 6 for Sysop, so inserting a user
  // in the middle shifts the expected marks. Ages count from midnight of the last call: at
  // 16:05:09 a call of the same day is already 0.67 days old.
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Old Zero").security(0).lastCall("12-20-93"));        // 1.67 days ago
  base.add(UserRecordBuilder("Today Zero").security(0).lastCall("12-21-93"));      // 0.67 days ago
  // This user and the next are old enough for the cases at security 0 but must stay as they are:
  // qualifies drops deleted and No-Kill users before it looks at the date.
  base.add(UserRecordBuilder("Gone Zero").security(0).lastCall("01-01-90").deleted());
  base.add(UserRecordBuilder("Kept Zero").security(0).lastCall("01-01-90").noKill());
  base.add(UserRecordBuilder("Old Twenty").security(20).lastCall("01-01-93"));     // 354.67 days ago
  base.add(UserRecordBuilder("New Twenty").security(20).lastCall("12-01-93"));     // 20.67 days ago
  base.add(UserRecordBuilder("Sysop").security(100).lastCall("01-01-90"));
  return base;
}

TEST(KillCommand, ShowsHelpForMissingArguments) {
  // Two words are too few, as low, high and days are all needed; a question mark asks for help
  // even among enough words.
  for (const char* arguments : {"", "?", "10 20", "10 ? 20 30"}) {
    fixture::UserTestBbs test;
    test.write(mixedBase());
    std::string before = test.snapshot();
    killCommand(arguments);
    EXPECT_EQ(test.screen.text(), headingText("Killing Users") + "KILL low high days [PACK]\r\n\r\n") << arguments;
    EXPECT_EQ(test.snapshot(), before);
  }
}

TEST(KillCommand, RefusesABadRangeAndDoesNotPack) {
  // The three ways a range is invalid: high below low, a negative low, negative days. The range is
  // echoed before it is checked, so the echo is expected too. A number that is not negative has a
  // blank where the minus sign would stand.
  const struct {
    const char* arguments;
    const char* echo;
  } cases[] = {
      {"20 10 30 PACK", "Security: 20 -> 10   Days: 30"},
      {"-1 10 30", "Security:-1 -> 10   Days: 30"},
      {"0 10 -5 PACK", "Security: 0 -> 10   Days:-5"},
  };
  for (const auto& c : cases) {
    fixture::UserTestBbs test;
    UserBaseBuilder base = mixedBase();
    // A pack would remove this user, so an unchanged snapshot also proves that the command
    // returned before it reached PACK.
    base.add(UserRecordBuilder("Deleted One").deleted());
    test.write(base);
    std::string before = test.snapshot();
    killCommand(c.arguments);
    EXPECT_EQ(test.screen.text(),
              headingText("Killing Users") + c.echo + "\r\n\r\n" + "Invalid arguments.\r\n\r\n")
        << c.arguments;
    EXPECT_EQ(test.snapshot(), before) << c.arguments;
  }
}

TEST(KillCommand, MarksUnprotectedUsersOfTheRangeWhoseLastCallIsTooOld) {
  // The age must be greater than the days, not equal or rounded: Today Zero at 0.67 passes 0 but
  // not 1, and New Twenty at 20.67 passes 20 but not 30. A limit of 400 leaves out Old Twenty at
  // 354.67 and takes only Sysop.
  const struct {
    const char* arguments;
    const char* echo;
    std::vector<int> marked;
  } cases[] = {
      {"0 0 0", "Security: 0 -> 0   Days: 0", {0, 1}},
      {"0 0 1", "Security: 0 -> 0   Days: 1", {0}},
      {"0 20 30", "Security: 0 -> 20   Days: 30", {4}},
      {"0 20 20", "Security: 0 -> 20   Days: 20", {4, 5}},
      {"20.4 19.6 20", "Security: 20 -> 20   Days: 20", {4, 5}},  // numbers are rounded
      {"A B C", "Security: 0 -> 0   Days: 0", {0, 1}},           // no number reads as 0
      {"0 100 400 EXTRA WORDS", "Security: 0 -> 100   Days: 400", {6}},
  };
  for (const auto& c : cases) {
    fixture::UserTestBbs test;
    UserBaseBuilder base = mixedBase();
    test.write(base);
    std::string extrasBefore = *test.read("KUSERS.BBS");
    killCommand(c.arguments);

    std::string names;
    std::vector<UserRecord> users = base.userRecords();
    // Builds the expected file and the expected name list in one pass, so the names stand in file
    // order, as KILL collects them.
    for (std::size_t i = 0; i < users.size(); ++i) {
      UserRecord user = users[i];
      if (std::find(c.marked.begin(), c.marked.end(), static_cast<int>(i)) != c.marked.end()) {
        // The bit is added to the attributes, not put in their place, so other flags of the user
        // must survive the mark.
        user.setAttributes(user.attributes() | 1);
        names += user.name() + "\r\n";
      }
      users[i] = user;
    }
    EXPECT_EQ(test.screen.text(), headingText("Killing Users") + c.echo + "\r\n\r\n" + names + "\r\nTotal Killed: " +
                                      std::to_string(c.marked.size()) + "\r\n\r\n")
        << c.arguments;
    EXPECT_EQ(*test.read("USERS.BBS"), fixture::recordFileBytes(users)) << c.arguments;
    EXPECT_EQ(*test.read("KUSERS.BBS"), extrasBefore);
    test.expectNoBackups();
  }
}

// Two users go although one was killed: PACK also removes Gone Before, who was deleted earlier and
// whose security of 50 lies outside the range.
TEST(KillCommand, WithPackRemovesTheMarkedUsersAfterTheTotal) {
  fixture::UserTestBbs test;
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Old Ten").security(10).lastCall("01-01-93"));
  base.add(UserRecordBuilder("Fresh Ten").security(10).lastCall("12-21-93"));
  base.add(UserRecordBuilder("Gone Before").security(50).lastCall("12-21-93").deleted());
  test.write(base);
  killCommand("10 20 90 PACK");
  EXPECT_EQ(test.screen.text(), headingText("Killing Users") + "Security: 10 -> 20   Days: 90\r\n\r\n" +
                                    "Old Ten\r\n" + "\r\nTotal Killed: 1\r\n\r\n" + headingText("Packing User Base") +
                                    "Number Of Users Removed: 2\r\n\r\n");
  UserBaseBuilder expected;
  expected.add(UserRecordBuilder("Fresh Ten").security(10).lastCall("12-21-93"));
  test.expectBase(expected);
  test.expectNoBackups();
}

// The word PACK alone decides whether the pack runs, not the number killed. Gone Before is already
// deleted, so KILL counts 0 while PACK removes 1.
TEST(KillCommand, PacksAlsoWhenNobodyWasKilled) {
  fixture::UserTestBbs test;
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Fresh Ten").security(10).lastCall("12-21-93"));
  base.add(UserRecordBuilder("Gone Before").security(10).lastCall("12-21-93").deleted());
  test.write(base);
  killCommand("10 20 90 PACK");
  EXPECT_EQ(test.screen.text(), headingText("Killing Users") + "Security: 10 -> 20   Days: 90\r\n\r\n" +
                                    "\r\nTotal Killed: 0\r\n\r\n" + headingText("Packing User Base") +
                                    "Number Of Users Removed: 1\r\n\r\n");
  UserBaseBuilder expected;
  expected.add(UserRecordBuilder("Fresh Ten").security(10).lastCall("12-21-93"));
  test.expectBase(expected);
}

// The error arises at the second user. The mark collected for the first is still written before
// the error is passed on, and the third user is not reached.
TEST(KillCommand, AnUnreadableDateEndsTheCommandKeepingEarlierMarks) {
  fixture::UserTestBbs test;
  UserBaseBuilder base;
  base.add(UserRecordBuilder("First Old").security(10).lastCall("01-01-93"));
  base.add(UserRecordBuilder("Bad Date").security(10).lastCall("99-99-99"));
  base.add(UserRecordBuilder("Second Old").security(10).lastCall("01-01-93"));
  test.write(base);
  try {
    killCommand("10 10 30");
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 5);
  }
  std::vector<UserRecord> users = base.userRecords();
  users[0].setAttributes(1);
  EXPECT_EQ(*test.read("USERS.BBS"), fixture::recordFileBytes(users));
  // The name is shown because it is written together with the marks; the total is missing because
  // the error leaves killCommand before that line.
  EXPECT_EQ(test.screen.text(), headingText("Killing Users") + "Security: 10 -> 10   Days: 30\r\n\r\nFirst Old\r\n");
}

// A record count of 0 returns before the file is opened, so no empty USERS.BBS appears and the
// total is still written.
TEST(KillCommand, WithoutUserBaseKillsNobodyAndCreatesNothing) {
  fixture::UserTestBbs test;
  killCommand("0 100 0");
  EXPECT_EQ(test.screen.text(),
            headingText("Killing Users") + "Security: 0 -> 100   Days: 0\r\n\r\n\r\nTotal Killed: 0\r\n\r\n");
  EXPECT_FALSE(test.exists("USERS.BBS"));
}

// A node logs a caller off while KILL marks users: KILL writes only the byte
// it changes in each marked record, so the node's count stays, whatever the
// moment it writes, in a caller KILL marks and in one it leaves alone.
TEST(KillCommand, WhatANodeChangesInARecordMeanwhileStays) {
  fixture::UserTestBbs test;
  auto callerRecord = [&](const std::string& name) {
    const std::string users = *test.read("USERS.BBS");
    for (std::size_t at = 0; at < users.size(); at += UserRecord::kSize) {
      UserRecord user(std::string_view(users).substr(at, UserRecord::kSize));
      if (user.name() == name) return user;
    }
    return UserRecord();
  };
  fixture::NodeBesideEnv node(realEnv());
  // The node environment takes over the test's clock, so the ages in mixedBase stay true for these
  // runs.
  node.fixedNow = test.fake.fixedNow;
  ScopedEnv use(node);
  test.write(mixedBase());
  // A first run without a node's writes finds out how many steps there are to interrupt.
  killCommand("0 20 1");
  const int steps = node.steps();
  for (int n = 1; n <= steps; ++n) {
    test.write(mixedBase());
    // Restarted after the base is written, so that step n counts from the start of KILL.
    node.restartSteps();
    node.beforeStep = [&](int step, const std::string&) {
      // The node writes once in each run, just before step n. Old Twenty is a user KILL marks with
      // this range; Sysop, at security 100, is one it leaves alone.
      if (step != n) return;
      const fixture::UserBaseNode writer{test.bbs.bbsDir()};
      writer.countACall("Old Twenty");
      writer.countACall("Sysop");
    };
    killCommand("0 20 1");
    node.beforeStep = {};
    // Writing back the whole record as read earlier would return the count to 0 when the node's
    // call falls between KILL's read and its write.
    EXPECT_EQ(callerRecord("Old Twenty").timesCalled(), 1) << "node before step " << n;
    EXPECT_TRUE(callerRecord("Old Twenty").isDeleted()) << "node before step " << n;
    EXPECT_EQ(callerRecord("Sysop").timesCalled(), 1) << "node before step " << n;
  }
}

}  // namespace
}  // namespace kt
