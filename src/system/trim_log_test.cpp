/*
 * Runs TRIMLOG on logs written to the test drive and compares the log's bytes, the screen text and
 * the names left in its directory. Cases with a clock of their own fix the age of a line; the
 * refusals must stop before the rewrite, and the injected failures and kills strike inside it.
 * After those, the log must stand under its own name with its old bytes, ready for another run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/killed_run.h"
#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;

const std::string kLogPath = "C:\\LOGS\\SYSTEM.LOG";

class TrimLogTest : public ::testing::Test {
 protected:
  std::string log() const { return fixture::readHostFile(bbs_.host(kLogPath)); }
  std::string trimmingLines(const std::string& days) const {
    return SystemTestBbs::heading("Trim System Log") + "Trimming " + kLogPath + " after " + days + " days.\r\n\r\n";
  }
  // Every name in the log's directory (a temporary file left behind shows).
  std::vector<std::string> logDirectory() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host("C:\\LOGS")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  SystemTestBbs bbs_;
};

// Keeping starts at the first line young enough and is not turned off again, so the line of
// 01-Jan-93 stays while the undated lines above the start go. CR, LF and a missing line end come
// out as CR LF, and the text behind the \x1a is dropped.
TEST_F(TrimLogTest, DropsLinesUntilTheFirstOneWithinTheAgeAndKeepsEveryLineFromThere) {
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

// A line is kept when its age is at most the days given: 14-Dec-93 is exactly 7 days old at
// midnight of the 21st and stays, but is older at 16:05:09 and goes. In 2026 the year 99 is 1999,
// some 27 years back, so even a limit of 400 days drops it.
TEST_F(TrimLogTest, MeasuresTheAgeFromMidnightOfTheLinesDateInBothCenturies) {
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
    bbs_.writeOnC(kLogPath, line + "later undated line\r\n");
    bbs_.screen.clear();
    trimLogCommand(kLogPath + " " + c.days);
    EXPECT_EQ(bbs_.screen.text(), trimmingLines(c.days)) << c.firstLine;
    // The undated second line shares the fate of the first: with no line to start the keeping, the
    // log ends up empty.
    EXPECT_EQ(log(), c.kept ? line + "later undated line\r\n" : "") << c.firstLine << " after " << c.days;
  }
}

// The line of 1990 would go in a real trim, so an unchanged log shows that none took place.
// C:\LOGS\LOG gets as far as the "Trimming" line, as the test for a dot in the path comes after
// it.
TEST_F(TrimLogTest, RefusalsLeaveTheLogAsItWas) {
  const std::string original = "01-Jan-90 old\r\n";
  const std::string heading = SystemTestBbs::heading("Trim System Log");
  const std::string help = heading + SystemTestBbs::helpText("trimlog");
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

// The command asks for room for the whole old log, 100 + 2 = 102 bytes, however little would be
// kept. It stops before the "Trimming" line; the blank after the colons comes from
// defaultNumberText.
TEST_F(TrimLogTest, RefusesWhenTheLogsDriveHasLessFreeSpaceThanTheLog) {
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
  const struct {
    const char* log;
    const char* bystander;  // the file the backup name points at
  } cases[] = {
      {"C:\\LOGS\\SYSTEM.BAK", "C:\\LOGS\\SYSTEM.BAK"},
      {"C:\\LOGS.OLD\\SYSTEM", "C:\\LOGS.BAK"},
  };
  for (const auto& c : cases) {
    bbs_.writeOnC(c.log, content);
    // In the first case the log is its own bystander, and writing it here would replace the
    // content to be trimmed.
    if (std::string(c.bystander) != c.log) bbs_.writeOnC(c.bystander, "another file\r\n");
    trimLogCommand(std::string(c.log) + " 7");
    EXPECT_EQ(fixture::readHostFile(bbs_.host(c.log)), "20-Dec-93 new\r\n") << c.log;
    if (std::string(c.bystander) != c.log) {
      EXPECT_EQ(fixture::readHostFile(bbs_.host(c.bystander)), "another file\r\n") << c.log;
    }
  }
}

// The first step of a kind fails, the exception must reach the caller, and the new log built
// beside the old one must be gone again.
TEST_F(TrimLogTest, AFailureAnywhereInTheRewriteLeavesTheWholeOldLogUnderItsName) {
  const std::string original = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  for (unsigned kind : {fault_op::kCreate, fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    bbs_.writeOnC(kLogPath, original);
    bbs_.fake.failAt(kind, 1);
    EXPECT_THROW(trimLogCommand(kLogPath + " 7"), DosError) << kind;
    bbs_.fake.reset();
    EXPECT_EQ(log(), original) << kind;
    EXPECT_EQ(logDirectory(), std::vector<std::string>{"SYSTEM.LOG"}) << kind;
  }
}

TEST_F(TrimLogTest, AKilledRunLeavesTheWholeOldLogUnderItsName) {
  const std::string original = "01-Jan-90 old\r\n20-Dec-93 new\r\n";
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kRename}) {
    bbs_.writeOnC(kLogPath, original);
    // The fault is armed inside the child, so the kill ends that process and the run at the end of
    // the test meets no fault.
    const int status = ::fixture::runInChild([&] {
      bbs_.fake.killAt(kind, 1);
      trimLogCommand(kLogPath + " 7");
    });
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << kind;
    // The directory is not compared here: a killed process has no chance to remove its temporary
    // file.
    EXPECT_EQ(log(), original) << kind;
  }
  // The next run trims it.
  trimLogCommand(kLogPath + " 7");
  EXPECT_EQ(log(), "20-Dec-93 new\r\n");
}

}  // namespace
}  // namespace kt
