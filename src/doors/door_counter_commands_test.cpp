#include <gtest/gtest.h>

#include <limits>

#include "doors/door_commands.h"
#include "doors/door_counter.h"
#include "doors/door_test_support.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using fixture::DoorRecordBuilder;

// The three doors cover the cases that matter for counting: an ordinary counter of 5, a door out
// of use at 9, and a counter already at the 32-bit limit.
class DoorCounterTest : public DoorCommandTest {
 protected:
  void SetUp() override {
    DoorCommandTest::SetUp();
    putStartingTable();
  }
  void putStartingTable() {
    // Byte 190 of the first record gets a value of its own, so a write that touched more than the
    // counter could be noticed there.
    putDoors({DoorRecordBuilder("Tetris").counter(5).byte(190, 0x7E), DoorRecordBuilder("Chess").inUse(false).counter(9),
              DoorRecordBuilder("Trade Wars").counter(kMax)});
  }
  // The table as it was set up, with the counters of the three doors given.
  static std::string tableWithCounts(std::int32_t first, std::int32_t second, std::int32_t third) {
    // Must describe the same doors as putStartingTable, apart from the counters. A field changed
    // in one and not in the other makes the table comparisons fail.
    return fixture::doorTable({DoorRecordBuilder("Tetris").counter(first).byte(190, 0x7E),
                               DoorRecordBuilder("Chess").inUse(false).counter(second),
                               DoorRecordBuilder("Trade Wars").counter(third)});
  }
  static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
};

TEST_F(DoorCounterTest, TheHelpComesBeforeOrAfterTheHeadingAsTheArgumentSays) {
  const struct {
    void (*command)(const std::string&);
    const char* title;
    const char* topic;
  } commands[] = {{doorUpdateCommand, "Update Door Counter", "doorupdate"},
                  {doorResetCommand, "Reset Door Counter", "doorreset"}};
  const std::string table = doorTable();
  for (const auto& c : commands) {
    // A question mark anywhere in these arguments, even joined to a number as in "1?", brings the
    // help without a heading and changes no counter.
    for (const char* arguments : {"", "?", "1?", "ALL ?"}) {
      screen_.clear();
      c.command(arguments);
      EXPECT_EQ(screen_.text(), help(c.topic)) << c.topic << " '" << arguments << "'";
    }
    screen_.clear();
    // Blanks alone are not an empty argument: the heading is already written when the command
    // finds no number, so the help follows it.
    c.command("   ");
    EXPECT_EQ(screen_.text(), heading(c.title) + help(c.topic)) << c.topic;
  }
  EXPECT_EQ(doorTable(), table);
}

TEST_F(DoorCounterTest, UpdateAddsOneUseAndChangesNothingElse) {
  const struct {
    const char* arguments;
    const char* shown;
    std::string table;
  } cases[] = {
      {"1", "Tetris: 6\r\n\r\n", tableWithCounts(6, 9, kMax)},
      {"2", "Chess: 10\r\n\r\n", tableWithCounts(5, 10, kMax)},  // a door out of use still counts
      {"2.5", "Chess: 10\r\n\r\n", tableWithCounts(5, 10, kMax)},  // rounded, halves to the even number
      {"1 EXTRA WORDS", "Tetris: 6\r\n\r\n", tableWithCounts(6, 9, kMax)},
      {"3", "Trade Wars: 2147483647\r\n\r\n", tableWithCounts(5, 9, kMax)},  // at its limit it stays there
  };
  for (const auto& c : cases) {
    // Each case starts again from 5, 9 and the limit, so the expected tables do not build on one
    // another.
    putStartingTable();
    screen_.clear();
    doorUpdateCommand(c.arguments);
    EXPECT_EQ(screen_.text(), heading("Update Door Counter") + c.shown) << c.arguments;
    EXPECT_EQ(doorTable(), c.table) << c.arguments;
  }
}

TEST_F(DoorCounterTest, NumbersOutsideTheTableAreRefused) {
  fixture::appendHostFile(bbs_.path("DOORCFG.BBS"), std::string(100, '\0'));  // a part of a fourth record
  // Taken after the extra bytes are appended, so the final comparison covers the incomplete fourth
  // record too.
  const std::string table = doorTable();
  // Halves round to the even number before the range check: 0.5 becomes 0 and 3.5 becomes 4, both
  // outside doors 1 to 3. The message repeats the number as it was typed.
  for (const char* number : {"0", "0.5", "-1", "3.5", "4", "X", "1000000000"}) {
    for (auto command : {doorUpdateCommand, doorResetCommand}) {
      screen_.clear();
      command(number);
      const char* title = command == doorUpdateCommand ? "Update Door Counter" : "Reset Door Counter";
      EXPECT_EQ(screen_.text(), heading(title) + "Invalid door number " + number + "\r\n\r\n") << number;
    }
  }
  EXPECT_EQ(doorTable(), table);
}

TEST_F(DoorCounterTest, APartRecordAtTheEndIsNoDoorEvenWhenANumberRoundsIntoIt) {
  const std::string part = "\x05Extra" + std::string(150, 'p');  // more than half a record
  fixture::appendHostFile(bbs_.path("DOORCFG.BBS"), part);
  for (auto command : {doorUpdateCommand, doorResetCommand}) {
    screen_.clear();
    // 3.6 rounds to 4, the place where the incomplete record begins. Only whole records count as
    // doors, so the number is refused and the extra bytes stay.
    command("3.6");
    const char* title = command == doorUpdateCommand ? "Update Door Counter" : "Reset Door Counter";
    EXPECT_EQ(screen_.text(), heading(title) + "Invalid door number 3.6\r\n\r\n") << title;
    EXPECT_EQ(doorTable(), tableWithCounts(5, 9, kMax) + part) << title;
  }
  screen_.clear();
  // ALL stops after the third whole record; the part behind it is neither named nor written.
  doorResetCommand("ALL");
  EXPECT_EQ(screen_.text(), heading("Reset Door Counter") + "Tetris: 0\r\nChess: 0\r\nTrade Wars: 0\r\n\r\n");
  EXPECT_EQ(doorTable(), tableWithCounts(0, 0, 0) + part);
}

TEST_F(DoorCounterTest, ResetSetsOneDoorOrEveryDoorToZero) {
  doorResetCommand("3");
  EXPECT_EQ(screen_.text(), heading("Reset Door Counter") + "Trade Wars: 0\r\n\r\n");
  EXPECT_EQ(doorTable(), tableWithCounts(5, 9, 0));
  // The word is accepted in either case, and the door out of use is reset along with the others.
  for (const char* all : {"ALL", "all"}) {
    putStartingTable();
    screen_.clear();
    doorResetCommand(all);
    EXPECT_EQ(screen_.text(), heading("Reset Door Counter") + "Tetris: 0\r\nChess: 0\r\nTrade Wars: 0\r\n\r\n");
    EXPECT_EQ(doorTable(), tableWithCounts(0, 0, 0));
  }
}

TEST_F(DoorCounterTest, TheTableIsTakenFromTheToolDirectoryFirstAndMissingIsSaid) {
  const std::string toolDir = bbs_.root() + "/TOOL/";
  fixture::makeHostDirs(toolDir);
  // The name is written in mixed case on purpose: the table must be found although the commands
  // call it DOORCFG.BBS.
  fixture::writeHostFile(toolDir + "DoorCfg.Bbs", fixture::doorTable({DoorRecordBuilder("Tool Door")}));
  SystemConfig config = bbs_.config();
  config.toolDir = toolDir;
  setSystemConfig(config);
  doorUpdateCommand("1");
  EXPECT_EQ(screen_.text(), heading("Update Door Counter") + "Tool Door: 1\r\n\r\n");
  // The table in the BBS directory exists too but must stay untouched, because the tool directory
  // is searched first.
  EXPECT_EQ(doorTable(), tableWithCounts(5, 9, kMax));

  fixture::removeHostTree(toolDir);
  fixture::removeHostTree(bbs_.path("DOORCFG.BBS"));
  const struct {
    void (*command)(const std::string&);
    const char* arguments;
    const char* title;
  } commands[] = {{doorUpdateCommand, "1", "Update Door Counter"},
                  {doorResetCommand, "ALL", "Reset Door Counter"},
                  {doorReportCommand, "", "Door Report"},
                  {doorGraphCommand, "", "Door Counter Graph"}};
  for (const auto& c : commands) {
    screen_.clear();
    c.command(c.arguments);
    EXPECT_EQ(screen_.text(), heading(c.title) + "Can't find DOORCFG.BBS\r\n\r\n") << c.title;
  }
  // Opening a missing table must not create an empty one as a side effect.
  EXPECT_FALSE(fixture::hostFileExists(bbs_.path("DOORCFG.BBS")));
}

TEST(DoorCounterValue, OneMoreUseStopsAtTheLargestValue) {
  EXPECT_EQ(countedOnce(0), 1);
  EXPECT_EQ(countedOnce(-1), 0);
  EXPECT_EQ(countedOnce(2147483646), 2147483647);
  EXPECT_EQ(countedOnce(2147483647), 2147483647);
}

TEST_F(DoorCounterTest, AFailedWriteLeavesTheOtherBytesOfTheRecord) {
  FaultInjectingEnv faults{realEnv()};
  ScopedEnv scoped(faults);
  // The table is not put back between turns: each failure has to leave all counters as they were,
  // so the next turn starts from the same state.
  for (unsigned kind : {fault_op::kLock, fault_op::kCreate, fault_op::kRead, fault_op::kWrite}) {
    faults.reset();
    faults.failAt(kind, 1);
    EXPECT_THROW(doorUpdateCommand("1"), DosError) << kind;
    EXPECT_EQ(doorTable(), tableWithCounts(5, 9, kMax)) << kind;
  }
}

// A failure at any step of DOORRESET ALL leaves every door before the failing
// one at zero and every other byte as it was; the screen has named no door
// that is not reset.
TEST_F(DoorCounterTest, AFailureAtAnyStepOfResettingEveryDoorLeavesTheDoorsNotYetResetAsTheyWere) {
  constexpr unsigned kEveryStep = fault_op::kMutating | fault_op::kOpenRead | fault_op::kRead | fault_op::kSync |
                                  fault_op::kLock;
  FaultInjectingEnv faults{realEnv()};
  ScopedEnv scoped(faults);
  doorResetCommand("ALL");
  const int steps = faults.count(kEveryStep);
  ASSERT_GE(steps, 9);  // at least a lock, an open and a write for each of the three doors
  const std::string lines[] = {"Tetris: 0\r\n", "Chess: 0\r\n", "Trade Wars: 0\r\n"};
  const std::string tables[] = {tableWithCounts(5, 9, kMax), tableWithCounts(0, 9, kMax), tableWithCounts(0, 0, kMax),
                                tableWithCounts(0, 0, 0)};
  for (int step = 1; step <= steps; ++step) {
    putStartingTable();
    screen_.clear();
    faults.reset();
    faults.failAt(kEveryStep, step);
    EXPECT_THROW(doorResetCommand("ALL"), DosError) << "step " << step;
    int reset = 0;
    while (reset < 4 && doorTable() != tables[reset]) ++reset;
    ASSERT_LT(reset, 4) << "step " << step << ": the table is no prefix of the resets";
    std::string shown = heading("Reset Door Counter");
    int named = 0;
    while (named < reset && screen_.text() != shown) shown += lines[named++];
    EXPECT_EQ(screen_.text(), shown) << "step " << step;
    // A door whose write failed at its close or at the lock's release is set back.
    EXPECT_EQ(named, reset) << "step " << step;
  }
}

TEST_F(DoorCounterTest, AFailedCloseOrReleaseOfTheLockIsAFailedWriteAndLeavesTheCounterAsItWas) {
  FaultInjectingEnv faults{realEnv()};
  ScopedEnv scoped(faults);
  for (int close = 1; close <= 2; ++close) {  // the table's close, then the lock's release
    for (auto command : {doorUpdateCommand, doorResetCommand}) {
      putStartingTable();
      faults.reset();
      faults.failAt(fault_op::kClose, close);
      EXPECT_THROW(command("1"), DosError) << close;
      EXPECT_EQ(doorTable(), tableWithCounts(5, 9, kMax)) << close;
    }
  }
}

// Killed or cut off by a power failure at any step, then run again: every
// door is at zero and no other byte changed; an update counts once or not at all.
TEST_F(DoorCounterTest, ACutOffRunLeavesWholeCountersAndTheNextRunCompletesTheReset) {
  constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync | fault_op::kLock;
  FaultInjectingEnv faults{realEnv()};
  faults.fixedNow = clock_.fixedNow;
  ScopedEnv scoped(faults);
  doorResetCommand("ALL");
  const int steps = faults.count(kSteps);
  for (std::uint64_t cut : {0, 1, 2, 3}) {  // 0: a kill, else a power cut with seed cut - 1
    for (int step = 1; step <= steps; ++step) {
      for (auto command : {doorResetCommand, doorUpdateCommand}) {
        putStartingTable();
        faults.reset();
        const int status = ::fixture::runInChild([&] {
          if (cut == 0)
            faults.killAt(kSteps, step);
          else
            faults.powerCutAt(kSteps, step, cut - 1);
          command(command == doorResetCommand ? "ALL" : "1");
        });
        faults.reset();
        if (command == doorResetCommand) EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << cut << " " << step;
        if (command == doorUpdateCommand) {
          const std::string table = doorTable();
          EXPECT_TRUE(table == tableWithCounts(5, 9, kMax) || table == tableWithCounts(6, 9, kMax)) << cut << " " << step;
          continue;
        }
        doorResetCommand("ALL");
        EXPECT_EQ(doorTable(), tableWithCounts(0, 0, 0)) << cut << " " << step;
      }
    }
  }
}

}  // namespace
}  // namespace kt
