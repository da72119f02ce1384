/*
 * Tests the printed text byte for byte: the footer, a short report, the page breaks with their
 * numbered heads, and over-long lines. The longer reports are split at CR LF and checked by index,
 * so the expected positions follow from the number of head and report lines on each page.
 */
#include "menu/printout.h"

#include <gtest/gtest.h>

#include "menu/printer.h"

namespace kt {
namespace {

TEST(PrintFooter, IsARuleTheProgramsNameTheRuleAndAFormFeed) {
  const std::string rule = "          ------------------------------------------------------\r\n";
  // The version text is part of the expected line, so this must change along with it.
  EXPECT_EQ(printFooter(), "\r\n" + rule + "          Created by KESTREL BBS UTILITIES v0.44 \r\n" + rule + "\f");
}

TEST(ReportPrintout, AShortReportIsTheHeadItsLinesAnEmptyLineAndTheFooter) {
  ReportPrintout printout("User List");
  printout.addLine("Name      Calls   ");
  // The horizontal line characters become dashes while the vertical '\xB3' stays as it is.
  printout.addLine("\xC4\xC4\xC4\xC4 \xB3 \xC4\xC4");
  printout.addLine("");
  printout.finish();
  // Nine characters: 40 - 4.5 blanks, rounded up to 36.
  EXPECT_EQ(printout.text(), std::string(36, ' ') + "User List\r\n" + std::string(36, ' ') + "---------\r\n" +
                                 "\r\n\r\n"
                                 "Name      Calls\r\n"
                                 "---- \xB3 --\r\n"
                                 "\r\n"  // the empty report line
                                 "\r\n" +  // the closing empty line
                                 printFooter());
}

// The lines of a printout between CR LF (and form feeds kept where they stand).
std::vector<std::string> printedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A form feed is no separator here, so it shows up as the first character of the next page's
  // head.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // What follows the last CR LF is kept as well: an empty text, or the footer's form feed when the
  // report was finished.
  lines.push_back(text.substr(start));
  return lines;
}

TEST(ReportPrintout, LaterPagesCarryTheirNumbersInTheContinuationHeads) {
  ReportPrintout printout("Report");
  // 120 lines fill two pages, 54 and 55, and leave 11 for the third, so both the first and the
  // later page lengths are tested.
  for (int i = 1; i <= 120; ++i) printout.addLine("line " + std::to_string(i));
  printout.finish();
  const std::vector<std::string> lines = printedLines(printout.text());
  const std::string blanks(37, ' ');
  // The 37 blanks and six letters make 43 characters; filling up to 72 puts "Page" in column 73.
  const std::string pageHead2 = "\f" + blanks + "Report" + std::string(72 - 43, ' ') + "Page  2";
  const std::string rule = blanks + "------" + std::string(72 - 43, ' ') + std::string(7, '\xC4');
  // Page 1: four head lines and 54 report lines; page 2: three head lines and 55.
  ASSERT_GT(lines.size(), 125u);
  EXPECT_EQ(lines[0], blanks + "Report");
  EXPECT_EQ(lines[1], blanks + "------");
  EXPECT_EQ(lines[4], "line 1");
  // Four head lines take indexes 0 to 3, so report line n of page 1 is at n + 3.
  EXPECT_EQ(lines[57], "line 54");
  EXPECT_EQ(lines[58], pageHead2);
  EXPECT_EQ(lines[59], rule);
  EXPECT_EQ(lines[60], "");
  EXPECT_EQ(lines[61], "line 55");
  // Page 2 has its head at 58 to 60 and its 55 report lines, 55 to 109, at 61 to 115.
  EXPECT_EQ(lines[115], "line 109");
  EXPECT_EQ(lines[116], "\f" + blanks + "Report" + std::string(72 - 43, ' ') + "Page  3");
  EXPECT_EQ(lines[117], rule);
  EXPECT_EQ(lines[119], "line 110");
  EXPECT_EQ(lines[129], "line 120");
  // The empty line that finish adds before the footer.
  EXPECT_EQ(lines[130], "");
  EXPECT_EQ(printout.text().find("Page  1"), std::string::npos) << "the first page has no number";
  EXPECT_TRUE(printout.text().ends_with(printFooter()));
}

// Five blanks and 70 letters make 75 characters, past the 72 in front of the page number. The
// title and the rule therefore each take two lines.
TEST(ReportPrintout, ATitleReachingThePageNumberColumnPutsTheNumberOnALineOfItsOwn) {
  const std::string title(70, 'T');
  ReportPrintout printout(title);
  // The 54th line fills page 1, so the second head is there without a further line.
  for (int i = 1; i <= 54; ++i) printout.addLine("x");
  const std::vector<std::string> lines = printedLines(printout.text());
  EXPECT_EQ(lines[58], "\f" + std::string(5, ' ') + title);
  EXPECT_EQ(lines[59], std::string(72, ' ') + "Page  2");
  EXPECT_EQ(lines[60], std::string(5, ' ') + std::string(70, '-'));
  EXPECT_EQ(lines[61], std::string(72, ' ') + std::string(7, '\xC4'));
}

TEST(ReportPrintout, LinesLongerThanThePrinterAreCarriedOnTheNextLine) {
  // 150 characters are too wide to centre, so there are no blanks in front and the cut comes after
  // 132 letters, leaving 18. The head alone shows this; no report line is needed.
  ReportPrintout printout(std::string(150, 'T'));
  const std::vector<std::string> lines = printedLines(printout.text());
  EXPECT_EQ(lines[0], std::string(132, 'T'));
  EXPECT_EQ(lines[1], std::string(18, 'T'));
}

}  // namespace
}  // namespace kt
