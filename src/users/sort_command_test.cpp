/*
 * Runs sortCommand on a test BBS and compares the screen text and the resulting files with an
 * expected base made by the same builders. board() supplies the usual members, baseOf() arranges
 * them by old record number, and sortedScreen() gives the output of a successful run. Cases that
 * must refuse take a snapshot before the command and demand the same one after it.
 */
#include <gtest/gtest.h>

#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using namespace fixture;  // the user-base builders and the test BBS


// The test BBS's sysop is "Sysop"; the pinned level is set per test.
std::vector<Member> board() {
  // A member's index here is its old record number in the expected orders below. Members 0, 3 and
  // 4 share the last name Brown and the security 10, so only their first names can separate them.
  return {
      {UserRecordBuilder("Zed Brown").security(10), ExtraUserRecordBuilder().alias("Zorro")},
      {UserRecordBuilder("Amy Smith").security(50), ExtraUserRecordBuilder().comment("co-sysop")},
      {UserRecordBuilder("Sysop").security(100), ExtraUserRecordBuilder()},
      {UserRecordBuilder("Bob Brown").security(10), ExtraUserRecordBuilder()},
      {UserRecordBuilder("Amy Brown").security(10), ExtraUserRecordBuilder().alias("amy")},
      {UserRecordBuilder("Cy Pinned").security(50), ExtraUserRecordBuilder()},
  };
}

// Members in their order, extended records at `extraPositions` (sound links),
// each with a last-read record that tells them apart.
UserBaseBuilder baseOf(const std::vector<Member>& members, const std::vector<int>& order,
                       std::vector<int> extraPositions = {}) {
  UserBaseBuilder base;
  for (int i : order) {
    const Member& m = members[static_cast<std::size_t>(i)];
    // The value 100 + i belongs to the member and not to the slot: member 2 has 102 wherever it
    // lands, so a last-read record left behind by the sort makes the comparison fail.
    base.add(m.user, m.extra, LastReadRecordBuilder().board(1, static_cast<std::int16_t>(100 + i)));
  }
  if (!extraPositions.empty()) base.extraOrder(std::move(extraPositions));
  return base;
}

std::string sortedScreen(std::initializer_list<const char*> modeLines) {
  std::string text = headingText("Sorting User Base") + "Cleaning user entries.\r\n";
  for (const char* line : modeLines) text += std::string(line) + "\r\n";
  return text + "Writing new user files ...\r\n\r\n";
}

void setPinnedSecurity(UserTestBbs& test, std::int16_t level) {
  test.bbs.configBbs.pinnedSecurity = level;
  test.bbs.writeConfiguration();
}

TEST(SortCommand, ShowsHelpAfterTheHeading) {
  for (const char* arguments : {"", "?", "F?L"}) {
    UserTestBbs test;
    test.write(baseOf(board(), {0, 1, 2}));
    std::string before = test.snapshot();
    sortCommand(arguments);
    EXPECT_EQ(test.screen.text(), headingText("Sorting User Base") + "SORT modes\r\n\r\n") << arguments;
    EXPECT_EQ(test.snapshot(), before);
  }
}

// No letter of "XYZ" has a mode, so that case shows the bare result of pinUsers. From 0 1 2 3 4 5,
// Amy Smith moves up for 1 0 2 3 4 5, the sysop takes the top for 2 1 0 3 4 5, and Cy Pinned
// changes places with Zed Brown for 2 1 5 3 4 0. In the other cases the letters move only the last
// three.
TEST(SortCommand, PinsSysopAndLevelThenSortsTheRest) {
  const struct {
    const char* modes;
    std::initializer_list<const char*> lines;
    std::vector<int> order;  // old record numbers in their new order
  } cases[] = {
      {"FL", {"Sort Mode: First Name", "Sort Mode: Last Name"}, {2, 1, 5, 4, 3, 0}},
      {"fl", {"Sort Mode: First Name", "Sort Mode: Last Name"}, {2, 1, 5, 4, 3, 0}},
      {"XYZ", {}, {2, 1, 5, 3, 4, 0}},
      {"LF", {"Sort Mode: Last Name", "Sort Mode: First Name"}, {2, 1, 5, 4, 3, 0}},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    setPinnedSecurity(test, 50);
    // Extended records in another order than the users, as after an earlier sort.
    test.write(baseOf(board(), {0, 1, 2, 3, 4, 5}, {3, 5, 0, 1, 4, 2}));
    sortCommand(c.modes);
    EXPECT_EQ(test.screen.text(), sortedScreen(c.lines)) << c.modes;
    const std::vector<int> oldPositions = {3, 5, 0, 1, 4, 2};
    std::vector<int> positions;
    // The links travel with the users while the extended records stay where they are: old user 2
    // pointed at position 0 and, as the new first user, must still do so.
    for (int i : c.order) positions.push_back(oldPositions[static_cast<std::size_t>(i)]);
    test.expectBase(baseOf(board(), c.order, positions));
    test.expectNoBackups();
  }
}

// For "GD" the ages give 0 2 3 1. Descending security then keeps 0 (level 30) and 2 (level 20) in
// front and leaves 3 before 1, both at level 10, in the order the ages gave them.
TEST(SortCommand, TheLastLetterIsThePrimaryKey) {
  std::vector<Member> members = {
      {UserRecordBuilder("A").security(30).age(20), {}},
      {UserRecordBuilder("B").security(10).age(40), {}},
      {UserRecordBuilder("C").security(20).age(20), {}},
      {UserRecordBuilder("D").security(10).age(30), {}},
  };
  const struct {
    const char* modes;
    std::vector<int> order;
  } cases[] = {
      {"DA", {1, 3, 2, 0}},
      {"AD", {0, 2, 1, 3}},
      {"EA", {1, 3, 2, 0}},  // within security 10 by descending age
      {"GD", {0, 2, 3, 1}},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    // No member has the level -7 or the sysop's name, so nothing is pinned and all four are
    // sorted.
    setPinnedSecurity(test, -7);
    test.write(baseOf(members, {0, 1, 2, 3}));
    sortCommand(c.modes);
    test.expectBase(baseOf(members, c.order, c.order));
  }
}

// Commas and runs of blanks inside the text shrink to one blank, while blanks at the end stay, as
// in "ANN LEE  " and "York  ".
TEST(SortCommand, CleansNamesAndCities) {
  UserTestBbs test;
  UserBaseBuilder base;
  base.add(UserRecordBuilder("SMITH, JOHN").city("Bath,,Avon"), ExtraUserRecordBuilder().alias("Smithy"));
  base.add(UserRecordBuilder("ANN  LEE  ").city("York  "));
  // The length 5 takes in one zero byte after "A  B". Losing a blank makes it 4 and moves the
  // bytes behind it up by one, so the field must end as 1 length byte, 3 characters, 3 zeros and
  // 29 blanks, 36 bytes in all.
  base.add(UserRecordBuilder().rawNameField(5, std::string("A  B\0\0\0", 7)));
  test.write(base);
  sortCommand("S");
  EXPECT_EQ(test.screen.text(), sortedScreen({"Sort Mode: Ascending Messages Posted"}));

  UserBaseBuilder expected;
  expected.add(UserRecordBuilder("SMITH JOHN").city("Bath Avon"), ExtraUserRecordBuilder().alias("Smithy"));
  expected.add(UserRecordBuilder("ANN LEE  ").city("York  "));
  std::string oddField = std::string("\x04" "A B", 4) + std::string("\0\0\0", 3) + std::string(29, ' ');
  expected.add(UserRecordBuilder().rawNameField(4, std::string("A B\0\0\0", 6)));
  test.expectBase(expected);
  EXPECT_EQ(test.read("USERS.BBS")->substr(2 * 158, 36), oddField);
}

TEST(SortCommand, UnequalRecordCountsLeaveEverythingAlone) {
  const struct {
    UserFile file;
    std::size_t length;
    const char* counts;
  } cases[] = {
      {UserFile::kLastRead, 800, "USERS.BBS: 3 records\r\nKUSERS.BBS: 3 records\r\nLASTREAD.BBS: 2 records"},
      {UserFile::kExtras, 684 * 2 + 300, "USERS.BBS: 3 records\r\nKUSERS.BBS: 2 records\r\nLASTREAD.BBS: 3 records"},
      {UserFile::kUsers, 0, "USERS.BBS: 0 records\r\nKUSERS.BBS: 3 records\r\nLASTREAD.BBS: 3 records"},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(board(), {0, 1, 2});
    base.truncate(c.file, c.length);
    test.write(base);
    std::string before = test.snapshot();
    sortCommand("F");
    EXPECT_EQ(test.screen.text(),
              headingText("Sorting User Base") + "Corrupt user files!\r\n" + c.counts + "\r\n\r\n");
    EXPECT_EQ(test.snapshot(), before);
  }
}

// The 100 extra bytes make 1468 / 684 = 2.146 records, which round to 2 and so pass countsAgree.
// The names then keep their commas, yet the sort goes on, and the extra bytes remain at the end of
// KUSERS.BBS.
TEST(SortCommand, AFractionOfARecordOnlyWarnsAndSkipsTheCleaning) {
  UserTestBbs test;
  setPinnedSecurity(test, -7);
  UserBaseBuilder base;
  base.add(UserRecordBuilder("B, B"));
  base.add(UserRecordBuilder("A, A"));
  base.appendBytes(UserFile::kExtras, std::string(100, 'x'));  // rounds away, but is no whole record
  test.write(base);
  sortCommand("F");
  EXPECT_EQ(test.screen.text(), headingText("Sorting User Base") +
                                    "Cleaning user entries.\r\n"
                                    "User base may be corrupted!\r\n"
                                    "Records in USERS.BBS: 2\r\n"
                                    "Records in KUSERS.BBS: 2.146198830409357\r\n"
                                    "Sort Mode: First Name\r\n"
                                    "Writing new user files ...\r\n\r\n");
  UserBaseBuilder expected;
  expected.add(UserRecordBuilder("A, A"));
  expected.add(UserRecordBuilder("B, B"));
  expected.extraOrder({1, 0}).appendBytes(UserFile::kExtras, std::string(100, 'x'));
  test.expectBase(expected);
}

TEST(SortCommand, RefusesWhenTheTableDoesNotFitInMemory) {
  UserTestBbs test;
  test.write(baseOf(board(), {0, 1, 2}));
  test.fake.fixedFreeMemory = 64 * 3 - 1;
  std::string before = test.snapshot();
  sortCommand("F");
  EXPECT_EQ(test.screen.text(), headingText("Sorting User Base") +
                                    "Insufficient memory available!\r\n"
                                    "Available memory: 191\r\n"
                                    "Required memory: 192\r\n"
                                    "Number users: 3\r\n\r\n");
  EXPECT_EQ(test.snapshot(), before);

  // The refusal changed no file, so the same base serves to test the exact limit.
  test.screen.clear();
  test.fake.fixedFreeMemory = 64 * 3;
  sortCommand("F");
  EXPECT_EQ(test.screen.text(), sortedScreen({"Sort Mode: First Name"}));
}

// With three extended records the valid positions are 0 to 2, so -1 and 3 lie just outside. The
// error leaves sortCommand before the cleaning prints its line, which is why the screen shows only
// the heading.
TEST(SortCommand, ABrokenLinkStopsBeforeAnyFileIsTouched) {
  for (std::int16_t index : {std::int16_t{-1}, std::int16_t{3}}) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(board(), {0, 1, 2});
    base.pointExtraAt(1, index);
    test.write(base);
    std::string before = test.snapshot();
    try {
      sortCommand("F");
      FAIL() << "no error";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 63);
      EXPECT_EQ(error.module(), "USERS");
    }
    EXPECT_EQ(test.snapshot(), before);
    EXPECT_EQ(test.screen.text(), headingText("Sorting User Base"));
  }
}

TEST(SortCommand, AnEmptyUserBaseGetsFourEmptyFiles) {
  UserTestBbs test;
  // The test writes no user files beforehand, so all three counts are 0 and agree. Comparing with
  // an optional that holds an empty string also demands that each file exists.
  sortCommand("F");
  EXPECT_EQ(test.screen.text(), sortedScreen({"Sort Mode: First Name"}));
  for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"})
    EXPECT_EQ(test.read(name), std::optional<std::string>("")) << name;
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

using namespace fixture;

TEST(SortCommand, KeepsTheExtendedRecordsBackupThatRecoverLeft) {
  UserTestBbs test;
  test.write(baseOf(board(), {0, 1, 2}, {2, 0, 1}));
  recoverCommand("");
  const std::optional<std::string> recoverBackup = test.read("KUSERS.BAK");
  // Without this check, two missing backups would compare equal at the end and the test would
  // prove nothing.
  ASSERT_TRUE(recoverBackup);
  sortCommand("F");
  EXPECT_EQ(test.read("KUSERS.BAK"), recoverBackup);
  for (const char* gone : {"USERS.BAK", "LASTREAD.BAK", "NAMEIDX.BAK"}) EXPECT_FALSE(test.exists(gone)) << gone;
}

}  // namespace
}  // namespace kt
