/*
 * Runs trimLogCommand against a log in a host directory that stands for drive C, then compares the
 * screen text, the bytes of the log and the names left in its directory. The clock, the free disk
 * space and the faults are set through the fake environment of the fixture, so ages are exact and
 * a run can be broken off at a chosen operation. Plain trimming and refusals come first, then runs
 * that fail or are killed, and last other programs that write to or replace the log during a run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "common/program_exit.h"
#include "common/text_file.h"

#include "support/killed_run.h"
#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

// The path has a dot because the command refuses a log path without one.
const std::string kLogPath = "C:\\LOGS\\SYSTEM.LOG";

class TrimLogTest : public ::testing::Test {
 protected:
  // Reads the host file anew at each call, so a check sees whatever file now stands under the
  // name, also after a rename has replaced it.
  std::string log() const { return fixture::readHostFile(bbs_.host(kLogPath)); }
  // The whole screen text of a run that reaches the rewrite. The rewrite prints nothing itself, so
  // the text is the same whether lines are dropped or not.
  std::string trimmingLines(const std::string& days) const {
    return SystemTestBbs::heading("Trim System Log") + "Trimming " + kLogPath + " after " + days + " days.\r\n\r\n";
  }
  // Every name in the log's directory (a temporary file left behind shows).
  std::vector<std::string> logDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host("C:\\LOGS")))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // GoogleTest builds a new fixture for each test, so a clock, disk size or fault set in one test
  // does not reach the next.
  SystemTestBbs bbs_;
};

TEST_F(TrimLogTest, DropsLinesUntilTheFirstOneWithinTheAgeAndKeepsEveryLineFromThere) {
  // By the clock at 16:05:09 on 21 December, the line of the 14th is 7.67 days old and goes, as do
  // the undated lines around it; that of the 15th is 6.67 days old and is the first kept. After it
  // no date is looked at, so the line of January stays. The lone LF and lone CR both come out as
  // CR LF, and the text stops at the Ctrl-Z.
  bbs_.writeOnC(kLogPath,
                "Log started\r\n"
                "14-Dec-93 23:59 older than a week and a bit\r\n"
                "\r\n"
                "15-Dec-93 00:01 kept: less than seven days\r\n"
                "  continuation line\n"
                "01-Jan-93 an older dated line further down stays\r"
                "21-Dec-93 last line without its line end\x1a"
                "junk after the end of file\r\n");
  trimLogCommand(kLogPath + " 7");
  EXPECT_EQ(bbs_.screen.text(), trimmingLines("7"));
  EXPECT_EQ(log(),
            "15-Dec-93 00:01 kept: less than seven days\r\n"
            "  continuation line\r\n"
            "01-Jan-93 an older dated line further down stays\r\n"
            "21-Dec-93 last line without its line end\r\n");
  EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"});
}

TEST_F(TrimLogTest, MeasuresTheAgeFromMidnightOfTheLinesDateInBothCenturies) {
  // A line is kept when its age is not above the limit, so an age of exactly 7 or 0 days still
  // counts as within it. The 400-day case tells the centuries apart: 99 read as 1999 is some 27
  // years old and dropped, while 2099 would lie in the future and be kept.
  const struct {
    DateTime now;
    const char* days;
    const char* firstLine;
    bool kept;
  } cases[] = {
      // 16:05:09 on the seventh day after: 7.67 days old.
      {{1993, 12, 21, 16, 5, 9}, "7", "14-Dec-93", false},
      {{1993, 12, 21, 16, 5, 9}, "7.7", "14-Dec-93", true},
      {{1993, 12, 21, 0, 0, 0}, "7", "14-Dec-93", true},
      {{1993, 12, 21, 16, 5, 9}, "0", "21-Dec-93", false},
      {{1993, 12, 21, 0, 0, 0}, "0", "21-Dec-93", true},
      // Two-digit years: 00-79 are this century, 80-99 the last one.
      {{2026, 12, 23, 10, 0, 0}, "7", "20-Dec-26", true},
      {{2026, 12, 23, 10, 0, 0}, "400", "20-Dec-99", false},
      {{2000, 1, 2, 10, 0, 0}, "3", "31-Dec-99", true},
      {{2000, 1, 2, 10, 0, 0}, "3", "02-Jan-00", true},
      {{2079, 12, 31, 10, 0, 0}, "1", "31-Dec-79", true},
  };
  for (const auto& c : cases) {
    bbs_.fake.fixedNow = c.now;
    const std::string line = std::string(c.firstLine) + " event\r\n";
    // The undated second line shares the fate of the first: it follows a kept line, but is dropped
    // when nothing before it was kept. The log is therefore either unchanged or empty.
    bbs_.writeOnC(kLogPath, line + "later undated line\r\n");
    bbs_.screen.clear();
    trimLogCommand(kLogPath + " " + c.days);
    EXPECT_EQ(bbs_.screen.text(), trimmingLines(c.days)) << c.firstLine;
    EXPECT_EQ(log(), c.kept ? line + "later undated line\r\n" : "") << c.firstLine << " after " << c.days;
  }
}

TEST_F(TrimLogTest, RefusalsLeaveTheLogAsItWas) {
  // This line is far older than seven days, so a run that got past the checks by mistake would
  // empty the log and show up in the comparison.
  const std::string original = "01-Jan-90 old\r\n";
  const std::string heading = SystemTestBbs::heading("Trim System Log");
  const std::string help = heading + SystemTestBbs::helpText("trimlog");
  // This log exists but has no dot in its whole path, so it passes the search for the file and is
  // refused only after the "Trimming" line is on the screen.
  bbs_.writeOnC("C:\\LOGS\\LOG", original);
  bbs_.writeOnC(kLogPath, original);
  const struct {
    std::string arguments;
    std::string shown;
  } cases[] = {
      {"", help},
      {kLogPath, help},
      {kLogPath + " ?", help},
      {"? 7", help},
      {kLogPath + " 7X", help},  // a typo, read as 7 or 0, would empty the log
      {kLogPath + " SEVEN", help},
      {kLogPath + " -1", help},
      {"C:\\LOGS\\NONE.LOG 7", heading + "Can't find C:\\LOGS\\NONE.LOG\r\n\r\n"},
      {"C:\\LOGS\\*.LOG 7", heading + "Can't find C:\\LOGS\\*.LOG\r\n\r\n"},
      {"C:\\LOGS\\LOG 7", heading + "Trimming C:\\LOGS\\LOG after 7 days.\r\n\r\nInvalid file name: C:\\LOGS\\LOG\r\n"},
  };
  for (const auto& c : cases) {
    bbs_.screen.clear();
    trimLogCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), c.shown) << c.arguments;
    EXPECT_EQ(log(), original) << c.arguments;
    EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\LOGS\\LOG")), original) << c.arguments;
  }
  EXPECT_EQ(logDirectory(), (std::vector<std::string>{"LOG", "SYSTEM.LOG"}));
}

TEST_F(TrimLogTest, RefusesWhenTheLogsDriveHasLessFreeSpaceThanTheLog) {
  // 100 characters and CR LF make the 102 bytes the command asks for. The line has no date, so a
  // rewrite would drop it; finding it unchanged shows that the command stopped before that.
  const std::string original = std::string(100, 'x') + "\r\n";
  bbs_.writeOnC(kLogPath, original);
  bbs_.fake.fixedDiskSpace = DiskSpace{50, 1000};
  trimLogCommand(kLogPath + " 7");
  EXPECT_EQ(bbs_.screen.text(), SystemTestBbs::heading("Trim System Log") +
                                    "Insufficient disk space.\r\nSpace available: 50\r\nSpace required: 102\r\n\r\n");
  EXPECT_EQ(log(), original);
}

TEST_F(TrimLogTest, ALogWhoseBackupNameIsItselfOrAnotherFileLosesNeitherOfThem) {
  const std::string content = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  // Putting BAK in place of what follows the first dot turns the first path into itself and the
  // second, whose only dot is in the directory name, into a file one level up.
  const struct {
    const char* log;
    const char* bystander;  // the file the backup name points at
  } cases[] = {
      {"C:\\LOGS\\SYSTEM.BAK", "C:\\LOGS\\SYSTEM.BAK"},
      {"C:\\LOGS.OLD\\SYSTEM", "C:\\LOGS.BAK"},
  };
  for (const auto& c : cases) {
    bbs_.writeOnC(c.log, content);
    // In the first case both names are the same file, and writing the bystander would wipe out the
    // log just set up.
    if (std::string(c.bystander) != c.log) bbs_.writeOnC(c.bystander, "another file\r\n");
    trimLogCommand(std::string(c.log) + " 7");
    EXPECT_EQ(fixture::readHostFile(bbs_.host(c.log)), "20-Dec-93 new\r\n") << c.log;
    if (std::string(c.bystander) != c.log) {
      EXPECT_EQ(fixture::readHostFile(bbs_.host(c.bystander)), "another file\r\n") << c.log;
    }
  }
}

TEST_F(TrimLogTest, AFailureAnywhereInTheRewriteLeavesTheWholeOldLogUnderItsName) {
  const std::string original = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  // Each kind breaks the run at a different stage: making the new file, filling it, forcing it to
  // disk and moving it over the old log.
  for (unsigned kind : {fault_op::kCreate, fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    bbs_.writeOnC(kLogPath, original);
    bbs_.fake.failAt(kind, 1);
    EXPECT_THROW(trimLogCommand(kLogPath + " 7"), DosError) << kind;
    bbs_.fake.reset();
    EXPECT_EQ(log(), original) << kind;
    // The process survives a failed operation, so it must also have removed the half-made new
    // file.
    EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"}) << kind;
  }
}

TEST_F(TrimLogTest, AKilledRunLeavesTheWholeOldLogUnderItsName) {
  const std::string original = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    bbs_.writeOnC(kLogPath, original);
    // The kill ends the whole process, so the run takes place in a child. The fault is armed there
    // too and stays unarmed in the parent, which can trim normally after the loop.
    const int status = ::fixture::runInChild([&] {
      bbs_.fake.killAt(kind, 1);
      trimLogCommand(kLogPath + " 7");
    });
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << kind;
    EXPECT_EQ(log(), original) << kind;
  }
  // The next run trims it.
  trimLogCommand(kLogPath + " 7");
  EXPECT_EQ(log(), "20-Dec-93 new\r\n");
}

// Cut off at any step by a failed write, a kill or a power cut, then run
// again: the log is the old one or the trimmed one, whole, with its stamp,
// and no other file is left in its directory; the next run trims it.
TEST_F(TrimLogTest, ARunCutOffAtAnyStepLeavesTheOldLogOrTheTrimmedOneAndTheNextRunTrimsIt) {
  constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;
  const std::string original = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  const std::string trimmed = "20-Dec-93 new\r\n";
  const DateTime oldStamp{1993, 12, 20, 10, 0, 0};
  const DateTime newStamp{1993, 12, 21, 16, 5, 8};  // the run's time, to two seconds
  // The old stamp differs from the time of the run, so the stamp alone tells which log is in
  // place. It is set through the real environment and before the fake one is reset, so the
  // preparation neither counts as a step nor sets off a fault.
  const auto setUp = [&] {
    bbs_.writeOnC(kLogPath, original);
    realEnv().setFileStamp(bbs_.host(kLogPath), oldStamp);
  };
  setUp();
  bbs_.fake.reset();
  trimLogCommand(kLogPath + " 7");
  // An undisturbed run gives the number of operations; the loops below then break off the same run
  // at each of them in turn.
  const int steps = bbs_.fake.count(kSteps);
  // Without a lower bound, a count of zero would let the loops pass without testing anything.
  ASSERT_GE(steps, 5);
  for (int cut = 0; cut <= 5; ++cut) {  // 0: a failed write, 1: a kill, else a power cut with seed cut - 2
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("cut " + std::to_string(cut) + " at step " + std::to_string(step));
      setUp();
      bbs_.fake.reset();
      if (cut == 0) {
        bbs_.fake.failAt(kSteps, step);
        EXPECT_THROW(trimLogCommand(kLogPath + " 7"), DosError);
      } else {
        EXPECT_EQ(::fixture::runInChild([&] {
                    if (cut == 1)
                      bbs_.fake.killAt(kSteps, step);
                    else
                      bbs_.fake.powerCutAt(kSteps, step, static_cast<std::uint64_t>(cut - 2));
                    trimLogCommand(kLogPath + " 7");
                  }),
                  FaultInjectingEnv::kKilledStatus);
      }
      bbs_.fake.reset();
      const std::string left = log();
      EXPECT_TRUE(left == original || left == trimmed) << left;
      // Contents and stamp must change together: the old text with the new stamp, or the reverse,
      // is a failure.
      EXPECT_EQ(realEnv().fileStamp(bbs_.host(kLogPath)), left == original ? oldStamp : newStamp);
      // A killed run cannot tidy up after itself, so for the other cuts the directory is checked
      // only after the next run.
      if (cut == 0) EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"});
      trimLogCommand(kLogPath + " 7");
      EXPECT_EQ(log(), trimmed);
      EXPECT_EQ(realEnv().fileStamp(bbs_.host(kLogPath)), newStamp);
      EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"});
    }
  }
}

// A node appending lines at full speed (straight through the system, as a DOS
// node does: the Env is not shared between threads) while the log is trimmed
// again and again keeps every line, once and whole.
TEST_F(TrimLogTest, ANodeAppendingAtFullSpeedLosesNoLine) {
  bbs_.writeOnC(kLogPath, "01-Jan-90 old\r\n");
  // The host path is worked out before the thread starts, so the thread does not touch the
  // fixture.
  const std::string hostLog = bbs_.host(kLogPath);
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread node([&] {
    while (!stop) {
      const std::string line = "21-Dec-93 16:05 node line " + std::to_string(written) + "\r\n";
      // Opening the log by name for each line lets the node follow it to the new file after a
      // rename. Without O_CREAT the open fails if there is a moment with no log under that name.
      const int fd = ::open(hostLog.c_str(), O_WRONLY | O_APPEND);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
      ::close(fd);
      // Counted only once the line is written, so at the end the log must hold exactly the numbers
      // from 0 up to this count.
      ++written;
    }
  });
  for (int round = 0; round < 30; ++round) trimLogCommand(kLogPath + " 7");
  stop = true;
  node.join();
  std::vector<std::string> kept = splitTextLines(log());
  // Both lists are sorted as text, where 10 comes before 2. Equal lists then mean no line lost,
  // doubled or torn; the order in the log is not checked.
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected;
  for (int i = 0; i < written; ++i) expected.push_back("21-Dec-93 16:05 node line " + std::to_string(i));
  std::sort(expected.begin(), expected.end());
  EXPECT_TRUE(kept == expected) << kept.size() << " lines kept of " << expected.size();
  EXPECT_TRUE(log().ends_with("\r\n"));
  EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"});
}

TEST_F(TrimLogTest, ALogReplacedWhileItIsTrimmedIsTrimmedAsItNowIs) {
  // Another program puts a new log in the old one's place while the old one is read.
  class ReplacesTheLog : public FaultInjectingEnv {
   public:
    ReplacesTheLog(Env& base, std::string hostLog) : FaultInjectingEnv(base), hostLog_(std::move(hostLog)) {}
    std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
      // The swap happens when the run first creates its new file, which is after it has begun on
      // the old log. The flag is set first and keeps a second pass, which may create a file again,
      // from swapping once more.
      if (mode == OpenMode::kCreateNew && !done_) {
        done_ = true;
        fixture::writeHostFile(hostLog_ + ".other", "01-Jan-90 gone\r\n21-Dec-93 other\r\n");
        std::filesystem::rename(hostLog_ + ".other", hostLog_);
      }
      return FaultInjectingEnv::open(path, mode);
    }

   private:
    std::string hostLog_;
    bool done_ = false;
  };
  bbs_.writeOnC(kLogPath, "01-Jan-90 old\r\n20-Dec-93 new\r\n");
  ReplacesTheLog replacing(realEnv(), bbs_.host(kLogPath));
  // The new environment needs the same fixed clock, or the ages would not be measured from 21
  // December 1993.
  replacing.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(replacing);
  trimLogCommand(kLogPath + " 7");
  // Only the newer line of the replacement is left; the "20-Dec-93 new" line of the replaced log
  // must not come back.
  EXPECT_EQ(log(), "21-Dec-93 other\r\n");
  EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"});
}

}  // namespace
}  // namespace kt
