/*
 * Checks two text helpers at their edges: padToColumn around the column width, and findLineEnd on
 * short texts, on start places inside and past the text, and on long ones.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// At width 13 the 12 characters of "ABCDEFGH.ZIP" still get their blank from the padding, while 13
// characters get one beyond the width. An empty text at width 0 counts as filling its column.
TEST(PadToColumnTest, FillsTheColumnOrPutsOneBlankBehindATextThatFillsOrPassesIt) {
  EXPECT_EQ(padToColumn("A.ZIP", 13), "A.ZIP        ");
  EXPECT_EQ(padToColumn("ABCDEFGH.ZIP", 13), "ABCDEFGH.ZIP ");
  EXPECT_EQ(padToColumn("ABCDEFGHIJKLM", 13), "ABCDEFGHIJKLM ");
  EXPECT_EQ(padToColumn("LONGFILENAME1.ZIP", 13), "LONGFILENAME1.ZIP ");
  EXPECT_EQ(padToColumn("", 0), " ");
}

TEST(FindLineEndTest, FindsTheFirstCrOrLfFromThePlaceGiven) {
  const struct {
    std::string_view text;
    std::size_t from, end;
  } cases[] = {
      {"", 0, std::string_view::npos},
      {"abc", 0, std::string_view::npos},
      {"ab\r\ncd", 0, 2},
      {"ab\ncd", 0, 2},
      {"ab\r\ncd\n", 3, 3},
      {"ab\r\ncd\n", 4, 6},
      {"a\x0b\x0c\x0e\x80\xff\r", 0, 6},  // other control and high bytes end no line
      {"abc", 5, std::string_view::npos},
  };
  // Starting at 3 in "ab\r\ncd\n" lands on the LF of a pair, which then counts as a line end
  // itself.
  for (const auto& c : cases) EXPECT_EQ(findLineEnd(c.text, c.from), c.end) << c.text << " from " << c.from;
}

TEST(FindLineEndTest, LineEndsFarAwayAreFoundWhicheverByteComesFirst) {
  for (std::size_t at : {255u, 256u, 257u, 767u, 768u, 5000u}) {
    std::string lfFirst = std::string(at, 'x') + "\n" + std::string(3000, 'y') + "\r";
    std::string crFirst = std::string(at, 'x') + "\r" + std::string(3000, 'y') + "\n";
    std::string none(at, 'x');
    EXPECT_EQ(findLineEnd(lfFirst, 0), at);
    EXPECT_EQ(findLineEnd(crFirst, 0), at);
    // The search starts behind the first line end and passes 3000 filler characters: at + 1 +
    // 3000.
    EXPECT_EQ(findLineEnd(lfFirst, at + 1), at + 3001);
    EXPECT_EQ(findLineEnd(none, 0), std::string_view::npos);
  }
}

}  // namespace
}  // namespace kt
