/*
 * Runs upgradeCommand against a small user base and compares both the screen text and the bytes of
 * USERS.BBS with what is expected. The fixture writes five users before each test, and each test
 * puts its own rule file beside them. The first tests cover rule matching and refusals. The last
 * two cut a run off through FaultInjectingEnv and run UPGRADE again, to show that the work-ahead
 * copy and its note keep users from being raised a second step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/work_record.h"
#include "platform/fault_env.h"
#include "support/killed_run.h"
#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

UserRecordBuilder withUploadKB(UserRecordBuilder user, std::uint16_t kilobytes) {
  // Stored low byte first: 40000 is 0x9C40, so byte 140 gets 0x40 and byte 141 gets 0x9C. A value
  // this large does not fit a signed 16-bit number, which is why Bob has it.
  return user.byte(140, static_cast<std::uint8_t>(kilobytes & 0xFF)).byte(141, static_cast<std::uint8_t>(kilobytes >> 8));
}

class UpgradeTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    // The values sit at or beside the limits of the rules in the first test: Ann has exactly the 5
    // messages and 10 calls asked for, Bob is one message short, and Ed's 499 KB just miss a
    // minimum of 500.
    base_.add(UserRecordBuilder("Ann Lee").security(10).messagesPosted(5).timesCalled(10))
        .add(withUploadKB(UserRecordBuilder("Bob Gray").security(10).messagesPosted(4).timesCalled(50), 40000))
        .add(UserRecordBuilder("Cy Young").security(20).messagesPosted(100).deleted())
        .add(withUploadKB(UserRecordBuilder("Di Moss").security(40), 9000))
        .add(withUploadKB(UserRecordBuilder("Ed Kim").security(5), 499));
    writeBase(base_);
  }
  // Rule files go where upgradeCommand looks for them, the program directory, not the directory of
  // USERS.BBS.
  void putRules(const std::string& name, const std::string& text) { fixture::writeHostFile(helpDir_ + name, text); }
  UserBaseBuilder base_;
};

TEST_F(UpgradeTest, AppliesTheFirstMatchingRuleOncePerUserAndRun) {
  // Bob fails the first rule with 4 messages and falls through to the third, where 40000 KB must
  // count as more than 500. Cy is marked deleted and is upgraded all the same. Di stays at 40, as
  // -1 takes in only levels below 30.
  putRules("RULES.CTL", fixture::crlfLines({"; upgrade rules", "", "10 20 5 0 10", "  20   30 50 0 0",
                                            "-1 30 0 500 0"}));
  upgradeCommand("RULES.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") +
                                "Upgraded Ann Lee to level 20\r\n"
                                "Upgraded Bob Gray to level 30\r\n"
                                "Upgraded Cy Young to level 30\r\n"
                                "\r\n");
  // Only the security level is changed in the expected records, so the comparison also shows that
  // every other byte was left alone.
  std::vector<UserRecord> users = base_.userRecords();
  users[0].setSecurity(20);
  users[1].setSecurity(30);
  users[2].setSecurity(30);
  EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users));

  // Ann reached level 20 in this run; the next run finds no rule for anybody.
  screen_.clear();
  upgradeCommand("RULES.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") + "\r\n");
  EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users));
}

TEST_F(UpgradeTest, RuleMayLowerALevel) {
  putRules("DOWN.CTL", "40 1 0 0 0\r\n");
  upgradeCommand("DOWN.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") + "Upgraded Di Moss to level 1\r\n\r\n");
}

TEST_F(UpgradeTest, RefusalsChangeNothing) {
  // Comments, an empty line and a line of blanks give no rule, and a rule behind a semicolon is
  // not read as one.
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
  for (const auto& c : cases) {
    screen_.clear();
    upgradeCommand(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
    EXPECT_EQ(bbsFile("USERS.BBS"), users) << c.arguments;
  }
}

TEST_F(UpgradeTest, BadRuleLineEndsTheRunBeforeAnyChange) {
  // The first line is a valid rule that Ann meets. She must still keep her level, because the
  // whole file is parsed before any user is read; the second line has four numbers and ends the
  // run.
  putRules("BAD.CTL", fixture::crlfLines({"10 20 5 0 10", "10 20 5 0"}));
  const std::string users = bbsFile("USERS.BBS");
  try {
    upgradeCommand("BAD.CTL");
    ADD_FAILURE() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kInputPastEnd);
  }
  EXPECT_EQ(screen_.text(), heading("Upgrading Users"));
  EXPECT_EQ(bbsFile("USERS.BBS"), users);
}

// A kill, a failed write or a power failure at any step of UPGRADE, then
// UPGRADE again: every user is upgraded one step in all, as by one run, also
// when another command of the user base ran in between. (Only a run cut off
// after it finished its work, at the flush of its last removal, cannot be
// told from one that ended well: UPGRADE run again then upgrades again.)
TEST_F(UpgradeTest, ARunCutOffAnywhereAndRunAgainUpgradesEveryUserOnce) {
  // The rules form a chain so that a second step would show: one run takes 5 to 10, 10 to 20 and
  // 20 to 30, while a repeated run would take Ann from 20 on to 30.
  putRules("CHAIN.CTL", fixture::crlfLines({"10 20 0 0 0", "20 30 0 0 0", "5 10 0 0 0"}));
  const std::string before = bbsFile("USERS.BBS");
  FaultInjectingEnv fault(realEnv());
  ScopedEnv use(fault);
  constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;
  fault.reset();
  upgradeCommand("CHAIN.CTL");
  // The undisturbed run gives the number of steps, so the loop below can cut the run at each of
  // them in turn.
  const int steps = fault.count(kSteps);
  const std::string once = bbsFile("USERS.BBS");
  ASSERT_NE(once, before);
  upgradeCommand("CHAIN.CTL");
  const std::string twice = bbsFile("USERS.BBS");
  putBbsFile("USERS.BBS", once);
  highMsgCommand("0");
  const std::string onceAndHighMsg = bbsFile("USERS.BBS");
  // The copy of the changes and the note of a completed UPGRADE both have names that start with a
  // dot, so a hidden file means unfinished work.
  auto anyHiddenFile = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.bbsDir()))
      if (entry.path().filename().string().starts_with(".")) return true;
    return false;
  };

  enum class Cut { kKill, kFailure, kPower };
  const struct {
    const char* what;
    Cut cut;
    std::uint64_t seed;
    bool highMsgBetween;
  } ways[] = {
      {"killed", Cut::kKill, 0, false},       {"failing", Cut::kFailure, 0, false},
      {"power cut", Cut::kPower, 0, false},   {"power cut, seed 1", Cut::kPower, 1, false},
      {"power cut, seed 2", Cut::kPower, 2, false}, {"killed, HIGHMSG between", Cut::kKill, 0, true},
  };
  for (const auto& way : ways) {
    for (int n = 1; n <= steps; ++n) {
      const std::string what = std::string(way.what) + " at step " + std::to_string(n);
      putBbsFile("USERS.BBS", before);
      fault.reset();
      // A failed operation throws and can be caught here, but a kill or power cut ends the
      // process, so those runs take place in a child.
      if (way.cut == Cut::kFailure) {
        fault.failAt(kSteps, n);
        EXPECT_THROW(upgradeCommand("CHAIN.CTL"), DosError) << what;
      } else {
        if (way.cut == Cut::kKill) fault.killAt(kSteps, n);
        if (way.cut == Cut::kPower) fault.powerCutAt(kSteps, n, way.seed);
        EXPECT_EQ(::fixture::runInChild([] { upgradeCommand("CHAIN.CTL"); }), FaultInjectingEnv::kKilledStatus)
            << what;
      }
      fault.reset();
      // Taken before the next commands run, since they change USERS.BBS and clear the hidden files
      // away.
      const bool finished = bbsFile("USERS.BBS") == once && !anyHiddenFile();
      // HIGHMSG finds the interrupted UPGRADE first and completes it, so the UPGRADE after it has
      // only the note to tell it that the users were already raised.
      if (way.highMsgBetween) highMsgCommand("0");
      upgradeCommand("CHAIN.CTL");
      if (way.highMsgBetween) highMsgCommand("0");
      // Cut at the last step, the run may have left the new levels and no trace of itself; the
      // next UPGRADE is then an ordinary second run.
      if (finished && n == steps) {
        EXPECT_EQ(bbsFile("USERS.BBS"), twice) << what;
      } else {
        EXPECT_EQ(bbsFile("USERS.BBS"), way.highMsgBetween ? onceAndHighMsg : once) << what;
      }
      EXPECT_FALSE(anyHiddenFile()) << what;
    }
  }
}

TEST_F(UpgradeTest, TheRunAfterAnInterruptedOneSaysItsUpgradesStand) {
  putRules("CHAIN.CTL", fixture::crlfLines({"10 20 0 0 0", "20 30 0 0 0"}));
  FaultInjectingEnv fault(realEnv());
  ScopedEnv use(fault);
  // Killed at its first write into USERS.BBS, once the copy of its changes stands.
  const std::string users = bbsFile("USERS.BBS");
  // The early writes go into the copy itself and leave nothing that can be completed, so the kill
  // moves one write further each time until the copy reads as whole. The limit of 10 keeps the
  // loop from running on forever if it never does.
  for (int n = 1; !readWorkRecord(bbs_.bbsDir() + ".upgrade.changes"); ++n) {
    ASSERT_LT(n, 10);
    putBbsFile("USERS.BBS", users);
    fault.reset();
    fault.killAt(fault_op::kWrite, n);
    ASSERT_EQ(::fixture::runInChild([] { upgradeCommand("CHAIN.CTL"); }), FaultInjectingEnv::kKilledStatus);
    fault.reset();
  }
  screen_.clear();
  upgradeCommand("CHAIN.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") +
                                "An interrupted UPGRADE was completed.\r\n"
                                "Nobody is upgraded again: the interrupted run's upgrades stand.\r\n\r\n");
  screen_.clear();
  // The note was used up by the run before, so this one upgrades again. Ann and Bob reached 20
  // through the completed run and now go to 30; Cy is at 30 already and no rule starts there.
  upgradeCommand("CHAIN.CTL");
  EXPECT_EQ(screen_.text(), heading("Upgrading Users") +
                                "Upgraded Ann Lee to level 30\r\n"
                                "Upgraded Bob Gray to level 30\r\n"
                                "\r\n");
}

}  // namespace
}  // namespace kt
