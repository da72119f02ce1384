/*
 * Runs recoverCommand on user bases written to a test directory and compares the screen and the
 * resulting files with a second base built to look like the expected result. The base starts from
 * four fixed users; a test then shuffles, breaks, shortens or omits one part of it before the
 * command runs. The last test looks at the directory itself, to check how the names of files and
 * backups are spelled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/text.h"

#include "support/user_test_bbs.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using namespace fixture;  // the user-base builders and the test BBS


// The four users differ in their records, so one that lands in the wrong place shows in the bytes.
// Cy Kept is deleted but still expected at position 2, because RECOVER drops no user. The single
// bytes set for Di Young have to come through the copy unchanged.
std::vector<Member> members() {
  return {
      {UserRecordBuilder("Ann Lee").security(10), ExtraUserRecordBuilder().alias("Annie").comment("first")},
      {UserRecordBuilder("JOHN").security(20), ExtraUserRecordBuilder().alias("Jo").colour(0, 1)},
      {UserRecordBuilder("Cy Kept").deleted().noKill(), ExtraUserRecordBuilder().comment("protected")},
      {UserRecordBuilder("Di Young").byte(124, 0xAA), ExtraUserRecordBuilder().byte(300, 0x77)},
  };
}

// User i gets the last-read value 100 + i on board 1, which makes the last-read records
// distinguishable too. An empty extraPositions leaves the extended records in the builder's own
// order.
UserBaseBuilder baseOf(const std::vector<Member>& all, std::vector<int> extraPositions = {}) {
  UserBaseBuilder base;
  for (std::size_t i = 0; i < all.size(); ++i)
    base.add(all[i].user, all[i].extra, LastReadRecordBuilder().board(1, static_cast<std::int16_t>(100 + i)));
  if (!extraPositions.empty()) base.extraOrder(std::move(extraPositions));
  return base;
}

std::string recoveredScreen(const std::string& lines = "") { return headingText("Recovering User Base") + lines; }

TEST(RecoverCommand, PutsASoundUserBaseIntoUserOrderAndKeepsBackups) {
  UserTestBbs test;
  // The links are right although the extended records are shuffled, so no "Recovered" line is
  // expected. The orphan has no user pointing at it and is therefore absent from the expected
  // base.
  UserBaseBuilder base = baseOf(members(), {2, 0, 3, 1});
  base.orphanExtra(ExtraUserRecordBuilder().name("Nobody"));
  base.appendBytes(UserFile::kNameIndex, "stale");
  test.write(base);
  const std::string oldUsers = *test.read("USERS.BBS");
  const std::string oldExtras = *test.read("KUSERS.BBS");
  const std::string oldLastRead = *test.read("LASTREAD.BBS");
  recoverCommand("");
  EXPECT_EQ(test.screen.text(), recoveredScreen());

  UserBaseBuilder expected = baseOf(members());
  expected.appendBytes(UserFile::kNameIndex, "stale");  // not touched
  test.expectBase(expected);
  EXPECT_EQ(test.read("USERS.BAK"), oldUsers);
  EXPECT_EQ(test.read("KUSERS.BAK"), oldExtras);
  EXPECT_EQ(test.read("LASTREAD.BAK"), oldLastRead);
  EXPECT_FALSE(test.exists("NAMEIDX.BAK"));
}

TEST(RecoverCommand, GivesUsersWithBrokenLinksAFreshExtendedRecord) {
  // Each case breaks the link of JOHN, user 1. Index 4 is the first one past the four records, and
  // index 0 is a whole record that carries Ann Lee's name. In the last two cases he points at his
  // own record 1, but the name in it differs; names are compared exactly, so "john" does not prove
  // the link of "JOHN".
  const struct {
    const char* name;
    std::int16_t extraIndex;
    const char* extraName;  // nullptr: the user's own
  } cases[] = {
      {"no link", -1, nullptr},
      {"beyond the file", 4, nullptr},
      {"far beyond", 32767, nullptr},
      {"another user's record", 0, nullptr},
      {"JOHNNY is not JOHN", 1, "JOHNNY"},
      {"case counts", 1, "john"},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    std::vector<Member> all = members();
    if (c.extraName) all[1].extra.name(c.extraName);
    UserBaseBuilder base = baseOf(all);
    base.pointExtraAt(1, c.extraIndex);
    test.write(base);
    recoverCommand("");
    EXPECT_EQ(test.screen.text(), recoveredScreen("Recovered JOHN\r\n")) << c.name;

    std::vector<Member> repaired = members();
    // Nothing of the old record is carried over except the name, which the new record takes from
    // the user.
    repaired[1].extra = ExtraUserRecordBuilder();  // default colours, no alias, no comment
    UserBaseBuilder expected = baseOf(repaired);
    for (UserFile file : {UserFile::kUsers, UserFile::kExtras, UserFile::kLastRead})
      EXPECT_EQ(test.read(fixture::userFileName(file)), expected.bytes(file)) << c.name;
  }
}

TEST(RecoverCommand, ARecordCutShortIsReplacedForItsOwnerToo) {
  UserTestBbs test;
  UserBaseBuilder base = baseOf(members());
  // 684 * 3 + 600 = 2652 bytes hold three whole records and 600 bytes of the fourth. The name at
  // the front of that record is still readable, but a record that is not whole is not accepted.
  base.truncate(UserFile::kExtras, 684 * 3 + 600);  // Di Young's record partly written
  test.write(base);
  recoverCommand("");
  EXPECT_EQ(test.screen.text(), recoveredScreen("Recovered Di Young\r\n"));
  std::vector<Member> repaired = members();
  repaired[3].extra = ExtraUserRecordBuilder();
  UserBaseBuilder expected = baseOf(repaired);
  for (UserFile file : {UserFile::kUsers, UserFile::kExtras, UserFile::kLastRead})
    EXPECT_EQ(test.read(fixture::userFileName(file)), expected.bytes(file)) << fixture::userFileName(file);
}

TEST(RecoverCommand, MissingLastReadRecordsBecomeBlank) {
  for (std::size_t length : {std::size_t{0}, std::size_t{400}, std::size_t{790}}) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(members());
    base.truncate(UserFile::kLastRead, length);
    test.write(base);
    recoverCommand("");
    EXPECT_EQ(test.screen.text(), recoveredScreen());
    // Only whole records survive: a length of 790 gives 790 / 400 * 400 = 400 bytes, so user 0
    // keeps his record and the other three get zeros. Length 0 leaves four blank ones.
    std::string expected = baseOf(members()).bytes(UserFile::kLastRead)->substr(0, length / 400 * 400);
    expected.resize(4 * 400, '\0');
    EXPECT_EQ(test.read("LASTREAD.BBS"), expected) << length;
  }
}

TEST(RecoverCommand, SaysWhichFileIsMissing) {
  const struct {
    UserFile missing;
    const char* line;
  } cases[] = {
      {UserFile::kUsers, "USERS.BBS not found.\r\n"},
      {UserFile::kExtras, "KUSERS.BBS not found.\r\n"},
      {UserFile::kLastRead, "LASTREAD.BBS not found.\r\n"},
  };
  for (const auto& c : cases) {
    UserTestBbs test;
    UserBaseBuilder base = baseOf(members());
    base.omit(c.missing);
    test.write(base);
    // Equal snapshots before and after show that the command stopped before it changed a file or
    // made a backup.
    std::string before = test.snapshot();
    recoverCommand("");
    EXPECT_EQ(test.screen.text(), recoveredScreen(test.bbs.bbsDir() + c.line));
    EXPECT_EQ(test.snapshot(), before);
  }
}

TEST(RecoverCommand, ReplacesOlderBackups) {
  UserTestBbs test;
  test.write(baseOf(members()));
  // LASTREAD.BAK is not created here, so one run meets both existing backups and a missing one.
  fixture::writeHostFile(test.bbs.path("USERS.BAK"), "older");
  fixture::writeHostFile(test.bbs.path("KUSERS.BAK"), "older");
  const std::string oldUsers = *test.read("USERS.BBS");
  recoverCommand("");
  EXPECT_EQ(test.read("USERS.BAK"), oldUsers);
  EXPECT_EQ(test.read("KUSERS.BAK"), baseOf(members()).bytes(UserFile::kExtras));
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// The names in bbsDir that belong to the user base, as the directory spells them.
std::vector<std::string> userBaseNamesOnDisk(const fixture::UserTestBbs& test) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(test.bbs.bbsDir())) {
    std::string name = entry.path().filename().string();
    std::string upper = toUpper(name);
    // Searching for "USERS." anywhere in the name finds the KUSERS files as well. The test is made
    // on the upper-cased copy but the name is returned as spelled, so a backup in lower case would
    // show up as a difference.
    if (upper.find("USERS.") != std::string::npos || upper.starts_with("LASTREAD.") || upper.starts_with("NAMEIDX."))
      names.push_back(name);
  }
  // A directory iterator promises no order, and the expected list is sorted.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RewriteSpelling, AnUpperCaseUserBaseKeepsItsNamesAndGetsUpperCaseBackups) {
  UserTestBbs test;
  test.write(baseOf(members()));
  recoverCommand("");
  EXPECT_EQ(userBaseNamesOnDisk(test),
            (std::vector<std::string>{"KUSERS.BAK", "KUSERS.BBS", "LASTREAD.BAK", "LASTREAD.BBS", "NAMEIDX.BBS",
                                      "USERS.BAK", "USERS.BBS"}));
}

}  // namespace
}  // namespace kt
