/*
 * Checks the graph functions one by one against values and text written out by hand, without a
 * door table or files. The row, limit and page-count tests cover the numbers around each boundary.
 * The page tests compare a full page in both forms, then the legend, a page without doors, and a
 * bar too low for the lowest row.
 */
#include "doors/door_graph.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// One door's cell in a row; both forms are three characters wide, so the columns stay aligned.
const std::string kBar = "\xDB\xDB ";
const std::string kNoBar = "   ";
std::string esc(const char* attributes) { return std::string("\x1b[") + attributes; }

TEST(DoorGraphRows, RunFromTheLargestCounterDownByTheStep) {
  // 11 is the last maximum with the fixed step of 1, and 12 reaches the same step by division. For
  // 100 the step is 8.33 rounded to 8; the row after 4 would be -4, so the list ends there.
  const struct {
    int max;
    std::vector<int> rows;
  } cases[] = {
      {0, {0}},
      {5, {5, 4, 3, 2, 1, 0}},
      {11, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {12, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {18, {18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},        // 1.5 rounds to 2
      {30, {30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}},  // 2.5 rounds to 2
      {100, {100, 92, 84, 76, 68, 60, 52, 44, 36, 28, 20, 12, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(graphRows(c.max), c.rows) << c.max;
}

TEST(DoorGraphRows, CountersAboveTheGraphsRangeDrawAFullBar) {
  EXPECT_EQ(graphCount(0), 0);
  EXPECT_EQ(graphCount(32767), 32767);
  EXPECT_EQ(graphCount(32768), 32767);
  EXPECT_EQ(graphCount(65536), 32767);  // its low 16 bits alone would draw no bar
  EXPECT_EQ(graphCount(-7), -7);
  // Limited at the lower end of the 16-bit range as well.
  EXPECT_EQ(graphCount(-100000), -32768);
}

TEST(DoorGraphPages, OneMorePageThanFullPagesOf22) {
  // A full page always brings another one: 21 doors fit on one page, 22 doors give a second page
  // with nothing on it.
  EXPECT_EQ(graphPageCount(0), 1);
  EXPECT_EQ(graphPageCount(21), 1);
  EXPECT_EQ(graphPageCount(22), 2);
  EXPECT_EQ(graphPageCount(44), 3);
}

TEST(DoorGraphPage, DrawsBothFilesOfAPage) {
  const std::vector<GraphDoor> doors = {{"Tetris      ", 5}, {"Chess       ", 3}, {"Trade Wars  ", 0}};
  const GraphPage page = drawGraphPage(doors, 1, graphRows(5), "21 Dec 1992");
  // Rows 5 down to 0 for counters 5, 3 and 0. A bar is drawn where the counter is at least the row
  // value, so the second door starts at row 3 and the third shows only in row 0.
  const std::string bars[] = {kBar + kNoBar + kNoBar, kBar + kNoBar + kNoBar, kBar + kBar + kNoBar,
                              kBar + kBar + kNoBar,   kBar + kBar + kNoBar,   kBar + kBar + kBar};
  std::string plain = std::string(26, ' ') + "Door Usage Graph - 21 Dec 1992\r\n\r\n";
  std::string colour = esc("0;37;40m") + esc("2J") + esc("1;37;44m") + std::string(26, ' ') +
                       "Door Usage Graph - 21 Dec 1992" + std::string(24, ' ') + "\r\n" + esc("0;37;40m") + "\r\n";
  for (int row = 0; row < 6; ++row) {
    // Three blanks and one digit make up the four-column number field.
    const std::string value = "   " + std::to_string(5 - row);
    plain += "  " + value + "\xB3 " + bars[row] + "\r\n";
    colour += "  " + esc("1;33;40m") + value + esc("1;37;40m") + "\xB3 " + esc("0;37;40m") + bars[row] + "\r\n";
  }
  plain += "      \xC0" + std::string(9, '\xC4') + "\r\n";
  colour += "      " + esc("1;37;40m") + "\xC0" + std::string(9, '\xC4') + "\r\n";
  plain += "        1  2  3  \r\n";
  // The colour code is repeated before each number although it does not change in between.
  colour += "        " + esc("1;33;40m") + "1  " + esc("1;33;40m") + "2  " + esc("1;33;40m") + "3  \r\n";
  plain += "1  Tetris      2  Chess       3  Trade Wars  \r\n";
  colour += esc("1;32;40m") + "1  " + esc("0;36;40m") + "Tetris      " + esc("1;32;40m") + "2  " + esc("0;36;40m") +
            "Chess       " + esc("1;32;40m") + "3  " + esc("0;36;40m") + "Trade Wars  \r\n";
  plain += std::string(28, ' ') + "Created by KTool v0.44 \r\n\r\n";
  colour += esc("1;37;45m") + std::string(28, ' ') + "Created by KTool v0.44 " + std::string(29, ' ') +
            esc("0;37;40m") + "\r\n\r\n";
  EXPECT_EQ(page.plain, plain);
  EXPECT_EQ(page.colour, colour);
}

TEST(DoorGraphPage, TheLegendHoldsFiveDoorsALineAndNamesAreCutTo11) {
  std::vector<GraphDoor> doors;
  // "Door number 0" has 13 characters; the cut to 11 removes the digit, so all seven names look
  // alike in the legend.
  for (int i = 0; i < 7; ++i) doors.push_back({"Door number " + std::to_string(i), 1});
  const GraphPage page = drawGraphPage(doors, 23, {1, 0}, "01 Jan 2027");
  const std::string legend = "23 Door number 24 Door number 25 Door number 26 Door number 27 Door number \r\n"
                             "28 Door number 29 Door number \r\n";
  // Searching for numbers, legend and footer as one piece also proves that no blank line slips in
  // between them.
  EXPECT_NE(page.plain.find("        23 24 25 26 27 28 29 \r\n" + legend + std::string(28, ' ') + "Created"),
            std::string::npos)
      << page.plain;
}

TEST(DoorGraphPage, APageWithoutDoorsHasItsAxisCornerAndFrame) {
  const GraphPage page = drawGraphPage({}, 23, {0}, "21 Dec 1992");
  // The line for the door numbers remains as eight blanks, but there is no legend line, since the
  // legend's line breaks come from its doors.
  EXPECT_EQ(page.plain, std::string(26, ' ') + "Door Usage Graph - 21 Dec 1992\r\n\r\n"
                                               "     0\xB3 \r\n"
                                               "      \xC0\r\n"
                                               "        \r\n" +
                            std::string(28, ' ') + "Created by KTool v0.44 \r\n\r\n");
}

TEST(DoorGraphPage, ACountOfThreeShowsNoBarWhenTheLowestRowIsFour) {
  const GraphPage page = drawGraphPage({{"Big         ", 100}, {"Small       ", 3}}, 1, graphRows(100), "21 Dec 1992");
  EXPECT_NE(page.plain.find("   100\xB3 " + kBar + kNoBar + "\r\n"), std::string::npos);
  EXPECT_NE(page.plain.find("     4\xB3 " + kBar + kNoBar + "\r\n"), std::string::npos);
  // Two bars side by side would appear in any row that drew both doors, so their absence from the
  // whole page shows that Small never gets one.
  EXPECT_EQ(page.plain.find("\xDB\xDB \xDB\xDB"), std::string::npos);
}

}  // namespace
}  // namespace kt
