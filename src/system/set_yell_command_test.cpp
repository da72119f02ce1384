/*
 * Runs setYellCommand against a fixed clock and a fake console keyboard, and checks the printed
 * decision together with the lock flags. The logic is inverted throughout: yell on means Scroll
 * Lock clear. Besides the schedule itself the tests cover where the file is looked for, a console
 * that can't be reached, and refusals that must leave the switch alone.
 */
#include <gtest/gtest.h>

#include "support/system_test_bbs.h"
#include "support/yell_devices.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

const std::string kSchedulePath = "C:\\BBS\\YELL.CTL";
// Sunday empty, Monday 09:00-12:00 and 13:00-22:00, the other days 08:00-20:00;
// Saturday's line is missing.
const std::string kSchedule =
    "; yell schedule, Sunday first\r\n"
    "\r\n"
    "09:00 12:00 13:00 22:00\r\n"
    "08:00 20:00\r\n"
    "08:00  20:00\r\n"
    "; Thursday\r\n"
    "08:00 20:00\r\n"
    "08:00 20:00\r\n";

// One bit each, so the locks can be combined and the whole set compared at once.
constexpr unsigned kScrollLock = 1, kNumLock = 2, kCapsLock = 4;

class SetYellCommandTest : public ::testing::Test {
 protected:
  SetYellCommandTest() { bbs_.writeOnC(kSchedulePath, kSchedule); }
  static std::string yellLines(const std::string& message) {
    return SystemTestBbs::heading("Set Yell Control") + message + "\r\n\r\n";
  }
  SystemTestBbs bbs_;
  fixture::FakeConsoleKeyboard console_;
};

// Yell is on when an odd number of the day's times has passed. On Monday at 12:30 both 09:00 and
// 12:00 are behind, which makes two, so it is off. Seconds don't count: 09:00:59 is still 09:00,
// and the time has passed only at 09:01. A day with an empty or missing line has no times, so it
// stays off.
TEST_F(SetYellCommandTest, SwitchesScrollLockByTheTimesPassedTodayAndLeavesTheOtherLocks) {
  const struct {
    DateTime now;
    bool on;
  } cases[] = {
      {{1993, 12, 20, 10, 30, 0}, true},   // Monday: one time passed
      {{1993, 12, 20, 12, 30, 0}, false},  // two
      {{1993, 12, 20, 18, 0, 0}, true},    // three
      {{1993, 12, 20, 23, 0, 0}, false},   // four
      {{1993, 12, 20, 9, 0, 0}, false},    // 09:00 itself has not passed
      {{1993, 12, 20, 9, 0, 59}, false},
      {{1993, 12, 20, 9, 1, 0}, true},
      {{1993, 12, 19, 12, 0, 0}, false},   // Sunday's line is empty
      {{1993, 12, 22, 12, 0, 0}, true},    // Wednesday's line has two blanks in a row
      {{1993, 12, 23, 12, 0, 0}, true},    // Thursday comes after a comment
      {{1993, 12, 25, 12, 0, 0}, false},   // Saturday has no line
  };
  for (const auto& c : cases) {
    // Runs each case with the other two locks clear and with both set, so a switch that overwrote
    // all flags would be noticed.
    for (unsigned others : {0u, kNumLock | kCapsLock}) {
      // Starting from the opposite state means that the expected flags can't be there by chance.
      console_.flags = others | (c.on ? kScrollLock : 0);  // the opposite of what comes
      bbs_.fake.fixedNow = c.now;
      bbs_.screen.clear();
      setYellCommand(kSchedulePath);
      EXPECT_EQ(bbs_.screen.text(), yellLines(c.on ? "Switching on yell." : "Switching off yell."))
          << c.now.day << " " << c.now.hour << ":" << c.now.minute;
      EXPECT_EQ(console_.flags, others | (c.on ? 0 : kScrollLock)) << c.now.day << " " << c.now.hour;
    }
  }
}

TEST_F(SetYellCommandTest, ASecondRunInTheSameMinuteChangesNothing) {
  console_.flags = kScrollLock;
  bbs_.fake.fixedNow = DateTime{1993, 12, 20, 10, 30, 5};
  setYellCommand(kSchedulePath);
  // The command sets the lock on every run, and changes counts only the runs that alter it: the
  // first clears Scroll Lock, the second finds it clear.
  EXPECT_EQ(console_.changes, 1);
  bbs_.fake.fixedNow = DateTime{1993, 12, 20, 10, 30, 55};
  setYellCommand(kSchedulePath);
  EXPECT_EQ(console_.changes, 1);
  EXPECT_EQ(console_.flags, 0u);
}

TEST_F(SetYellCommandTest, FindsTheScheduleInTheProgramDirectory) {
  // The bare name is not found as given, so the command tries it again with programDir() in front.
  fixture::writeHostFile(bbs_.bbs.root() + "/WEEK.CTL", kSchedule);
  bbs_.fake.fixedNow = DateTime{1993, 12, 20, 10, 30, 0};
  setYellCommand("WEEK.CTL");
  EXPECT_EQ(bbs_.screen.text(), yellLines("Switching on yell."));
}

// Standard error kept for a look, the rest passed on.
class StderrRecorder : public FaultInjectingEnv {
 public:
  // Wraps the fake environment, so the fixed clock and the files remain in use and only standard
  // error is diverted.
  explicit StderrRecorder(Env& base) : FaultInjectingEnv(base) {}
  void writeStderr(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

TEST_F(SetYellCommandTest, WithoutAReachableConsolePrintsTheDecisionAndNotesOnStandardErrorThatNothingChanged) {
  console_.reachable = false;
  StderrRecorder stderrText(bbs_.fake);
  ScopedEnv recording(stderrText);
  for (const bool on : {true, false}) {
    // Scroll Lock starts set in both rounds. In the round that decides for on, a console that was
    // reached would have cleared it, so the unchanged flag shows that nothing was switched.
    console_.flags = kScrollLock;
    // Monday 10:30 has one time behind it and gives on; 12:30 has two and gives off.
    bbs_.fake.fixedNow = DateTime{1993, 12, 20, on ? 10 : 12, 30, 0};
    bbs_.screen.clear();
    stderrText.text.clear();
    setYellCommand(kSchedulePath);
    EXPECT_EQ(bbs_.screen.text(), yellLines(on ? "Switching on yell." : "Switching off yell."));
    EXPECT_EQ(stderrText.text, "The yell switch (Scroll Lock of a virtual console) can't be reached from here: the "
                               "terminal is no virtual console.  Yell is left as it is.\n");
    EXPECT_EQ(console_.flags, kScrollLock);
  }
  // Where the switch is reached, standard error stays quiet.
  console_.reachable = true;
  stderrText.text.clear();
  setYellCommand(kSchedulePath);
  EXPECT_EQ(stderrText.text, "");
}

TEST_F(SetYellCommandTest, RefusesAMissingFileABadTimeAndShowsTheHelp) {
  console_.flags = kScrollLock;
  bbs_.fake.fixedNow = DateTime{1993, 12, 20, 10, 30, 0};
  // The empty first line is Sunday's, which makes the second Monday's, the day the clock shows.
  // 9.30 has no colon and is quoted in the message as it stands.
  bbs_.writeOnC("C:\\BBS\\BAD.CTL", "\r\n08:00 9.30\r\n");
  const struct {
    const char* arguments;
    std::string screen;
  } cases[] = {
      {"C:\\BBS\\NONE.CTL", yellLines("Can't find C:\\BBS\\NONE.CTL")},
      {"C:\\BBS\\*.CTL", yellLines("Can't find C:\\BBS\\*.CTL")},
      {"C:\\BBS\\BAD.CTL",
       yellLines("The Monday line of C:\\BBS\\BAD.CTL holds 9.30, which is no time hh:mm.  Yell is left as it is.")},
      {"", SystemTestBbs::heading("Set Yell Control") + SystemTestBbs::helpText("setyell")},
      {"YELL.CTL ?", SystemTestBbs::heading("Set Yell Control") + SystemTestBbs::helpText("setyell")},
  };
  // A question mark anywhere asks for the help, even after a file name, while a star is treated as
  // a file that can't be found. Messages repeat the argument as typed, not the path tried in the
  // program directory.
  for (const auto& c : cases) {
    bbs_.screen.clear();
    setYellCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), c.screen) << c.arguments;
  }
  // Counted over all five cases, so neither a refusal nor the help may touch the lock.
  EXPECT_EQ(console_.changes, 0);
}

}  // namespace
}  // namespace kt
