/*
 * Writes small LIMITS.BBS files into a test BBS, runs limitsCommand and checks the text on its
 * screen. The cases cover values that fill a whole column, a partial last record, the directory
 * that wins when both have the file, and a missing or empty file.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeader = "\r\nSecLvl   300  1200  2400  4800  9600 19200 38400  Time Calls Rat K Rat F\r\n" +
                            ruled("------ ----- ----- ----- ----- ----- ----- ----- ----- ----- ----- -----") + "\r\n";

TEST(Limits, ShowsEveryLevelThenTheDescriptions) {
  ReportTestBbs t;
  // The second level goes to the edges: 65535 must not turn negative, a time of -1 must keep its
  // sign, and 32000 and 10000 fill their cells. The \x01 in its description must reach the screen
  // unchanged.
  std::string bytes = limitsBytes({
      {.security = 10, .speedValues = {10, 20, 30, 40, 50, 60, 70}, .time = 30, .ratioKB = 5, .ratioFiles = 3,
       .calls = 2, .description = "New users", .unreadFill = 'u'},
      {.security = 32000, .speedValues = {65535, 0, 1, 12345, 99, 100, 65000}, .time = -1, .ratioKB = 0,
       .ratioFiles = 10000, .calls = 255, .description = "Sysop \x01 level"},
  });
  writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", bytes + std::string(40, 'p'));  // a partial record is no level

  limitsCommand("");

  EXPECT_EQ(t.screen.text(), reportHeading("Limits Report") + kHeader +
                                 "    10    10    20    30    40    50    60    70    30     2     5     3\r\n"
                                 " 32000 65535     0     1 12345    99   100 65000    -1   255     0 10000\r\n"
                                 "\r\nDescriptions:\r\n"
                                 "    10 New users\r\n"
                                 " 32000 Sysop \x01 level\r\n"
                                 "\r\n");
}

TEST(Limits, TheToolDirectoryIsReadFirst) {
  ReportTestBbs t;
  // The two files hold different levels, so the output tells which was read. Were both read, level
  // 5 would also stand in the list and the ending would not match.
  writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", limitsBytes({{.security = 5, .description = "BBS"}}));
  writeHostFile(t.toolDir() + "LIMITS.BBS", limitsBytes({{.security = 7, .description = "Tool"}}));
  limitsCommand("");
  EXPECT_TRUE(t.screen.text().ends_with("\r\nDescriptions:\r\n     7 Tool\r\n\r\n")) << t.screen.text();
}

TEST(Limits, EmptyAndMissingFiles) {
  ReportTestBbs t;
  limitsCommand("");
  EXPECT_EQ(t.screen.text(), reportHeading("Limits Report") + "Can't find LIMITS.BBS\r\n\r\n");

  t.screen.clear();
  writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", "");
  limitsCommand("");
  // An empty file counts as found: the headings appear without rows, not the message for a missing
  // file.
  EXPECT_EQ(t.screen.text(), reportHeading("Limits Report") + kHeader + "\r\nDescriptions:\r\n\r\n");
}

}  // namespace
}  // namespace kt
