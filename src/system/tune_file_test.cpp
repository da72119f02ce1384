/*
 * Checks the tempo conversion by itself and then the choice of phrases from whole files, at the
 * edges where a result changes: the cap of 255, the hundredth phrase and the longest line.
 */
#include "system/tune_file.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(TuneFileTest, SpeedsUpEveryTempoCommandOnceAndCapsItAt255) {
  // 219 gives 254.04 and is cut to 254, while 220 gives 255.2 and is the first number to reach
  // 255.
  const struct {
    const char* line;
    const char* converted;
  } cases[] = {
      {"T100 L8 CDE", "T115 L8 CDE"},  // 100 x 1.1599999666 = 115.99999666
      {"T120", "T139"},
      {"T32", "T37"},
      {"T219", "T254"},
      {"T220", "T255"},
      {"T300", "T255"},
      {"T99999999999999999999", "T255"},
      {"T0", "T0"},
      {"T0100", "T115"},
      {"t100", "t115"},
      {"T100 C T100 D", "T115 C T115 D"},
      {"T100T100", "T115T115"},  // each converted once
      {"CDT120E", "CDT139E"},
      {"T 100", "T 100"},  // not a "T" followed by digits
      {"T", "T"},
      {"L8 CDE", "L8 CDE"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(convertTempo(c.line), c.converted) << c.line;
}

TEST(TuneFileTest, TakesAtMostAHundredPhrasesAndSkipsCommentsWithoutCountingThem) {
  // The empty line is a phrase with no music; the comments are none, but still count in the line
  // numbers.
  std::vector<std::string> lines = {"; the yell tune", "T100 CDE", ";", "", "O3 A"};
  std::vector<TunePhrase> phrases = tunePhrases(lines);
  ASSERT_EQ(phrases.size(), 3u);
  EXPECT_EQ(phrases[0].lineNumber, 2);
  EXPECT_EQ(phrases[0].music, "T115 CDE");
  EXPECT_EQ(phrases[1].lineNumber, 4);
  EXPECT_EQ(phrases[1].music, "");
  EXPECT_EQ(phrases[2].lineNumber, 5);
  EXPECT_EQ(phrases[2].music, "O3 A");

  lines.assign(1, "; comments do not count");
  for (int i = 1; i <= 101; ++i) lines.push_back("N" + std::to_string(i % 84));
  phrases = tunePhrases(lines);
  ASSERT_EQ(phrases.size(), kMaxTunePhrases);
  EXPECT_EQ(phrases.back().lineNumber, 101);
  EXPECT_EQ(phrases.back().music, "N16");
}

TEST(TuneFileTest, ALineLongerThanADosTextLineIsMarkedAndNotConverted) {
  // "T100" and 251 more characters make exactly 255, so one more C is too long.
  const std::string longest = "T100" + std::string(kLongestTuneLine - 4, 'C');
  const std::vector<TunePhrase> phrases = tunePhrases({longest, longest + "C", std::string(100000, 'T')});
  ASSERT_EQ(phrases.size(), 3u);
  EXPECT_FALSE(phrases[0].tooLong);
  EXPECT_EQ(phrases[0].music, "T115" + std::string(kLongestTuneLine - 4, 'C'));
  for (std::size_t i : {1u, 2u}) {
    EXPECT_TRUE(phrases[i].tooLong) << i;
    EXPECT_EQ(phrases[i].music, "") << i;
    EXPECT_EQ(phrases[i].lineNumber, static_cast<int>(i) + 1);
  }
}

}  // namespace
}  // namespace kt
