/*
 * Runs the whole UPGRADE command against a small user base on disk and compares both the screen
 * text and the bytes of USERS.BBS. SetUp writes five users whose levels and counts sit around the
 * limits of the rules; a test then writes its rule file with putRules and calls upgradeCommand
 * with that name. Expected files are made from the builder's own records, so a change to an
 * unrelated byte fails too.
 */
#include <gtest/gtest.h>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

// Stores the count low byte first: 40000 is 0x9C40, so byte 140 gets 0x40 and byte 141 gets 0x9C.
UserRecordBuilder withUploadKB(UserRecordBuilder user, std::uint16_t kilobytes) {
  return user.byte(140, static_cast<std::uint8_t>(kilobytes & 0xFF)).byte(141, static_cast<std::uint8_t>(kilobytes >> 8));
}

class UpgradeTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    // Ed's 499 KB fall one short of the 500 that the -1 rule asks for. Di has enough, but her
    // level 40 is not below 30.
    base_.add(UserRecordBuilder("Ann Lee").security(10).messagesPosted(5).timesCalled(10))
        .add(withUploadKB(UserRecordBuilder("Bob Gray").security(10).messagesPosted(4).timesCalled(50), 40000))
        .add(UserRecordBuilder("Cy Young").security(20).messagesPosted(100).deleted())
        .add(withUploadKB(UserRecordBuilder("Di Moss").security(40), 9000))
        .add(withUploadKB(UserRecordBuilder("Ed Kim").security(5), 499));
    writeBase(base_);
  }
  // The command looks for the rule file in its program directory, so helpDir_ has to be that
  // directory.
  void putRules(const std::string& name, const std::string& text) { fixture::writeHostFile(helpDir_ + name, text); }
  UserBaseBuilder base_;
};

// Ann meets the first rule and stops there. Bob has 4 messages where it wants 5, but his 40000 KB
// satisfy the third rule. Cy is marked deleted and is upgraded all the same.
TEST_F(UpgradeTest, AppliesTheFirstMatchingRuleOncePerUserAndRun) {
  putRules("RULES.CTL", fixture::crlfLines({"; upgrade rules", "", "10 20 5 0 10", "  20   30 50 0 0",
                                            "-1 30 0 500 0"}));
  upgradeCommand("RULES.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") +
                                "Upgraded Ann Lee to level 20\r\n"
                                "Upgraded Bob Gray to level 30\r\n"
                                "Upgraded Cy Young to level 30\r\n"
                                "\r\n");
  std::vector<UserRecord> users = base_.userRecords();
  users[0].setSecurity(20);
  users[1].setSecurity(30);
  users[2].setSecurity(30);
  EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users));

  // Ann reached level 20 in this run; the next run finds no rule for anybody.
  screen_.clear();
  // Ann now stands at 20 but has 5 of the 50 messages the second rule needs; Bob and Cy at 30 are
  // no longer below 30.
  upgradeCommand("RULES.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") + "\r\n");
  EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users));
}

// A rule with an exact starting level does not compare it with the target, so 40 to 1 is carried
// out.
TEST_F(UpgradeTest, RuleMayLowerALevel) {
  putRules("DOWN.CTL", "40 1 0 0 0\r\n");
  upgradeCommand("DOWN.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") + "Upgraded Di Moss to level 1\r\n\r\n");
}

TEST_F(UpgradeTest, RefusalsChangeNothing) {
  putRules("EMPTY.CTL", fixture::crlfLines({"; nothing yet", "", "   ", ";10 20 0 0 0"}));
  const std::string head = heading("Upgrading Users");
  const struct {
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"", head + help("upgrade")},
      {"?", head + help("upgrade")},
      {"RULES?.CTL", head + help("upgrade")},
      {"*.CTL", head + help("upgrade")},
      {"MISSING.CTL", head + "MISSING.CTL not found.\r\n\r\n"},  // not the host path of the program directory
      {"EMPTY.CTL", head + "Nothing to do.\r\n\r\n"},
  };
  const std::string users = bbsFile("USERS.BBS");
  // These cases all return before the user base is locked or read, so the file must keep its
  // bytes.
  for (const auto& c : cases) {
    screen_.clear();
    upgradeCommand(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
    EXPECT_EQ(bbsFile("USERS.BBS"), users) << c.arguments;
  }
}

// The first line is valid and would fit Ann, yet nothing changes, because the whole rule file is
// parsed before the users are read.
TEST_F(UpgradeTest, BadRuleLineEndsTheRunBeforeAnyChange) {
  putRules("BAD.CTL", fixture::crlfLines({"10 20 5 0 10", "10 20 5 0"}));
  const std::string users = bbsFile("USERS.BBS");
  try {
    upgradeCommand("BAD.CTL");
    ADD_FAILURE() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kInputPastEnd);
  }
  // The heading is written before the rule file is read, so it is on the screen even when parsing
  // throws.
  EXPECT_EQ(screen_.text(), heading("Upgrading Users"));
  EXPECT_EQ(bbsFile("USERS.BBS"), users);
}

}  // namespace
}  // namespace kt
