/*
 * Checks how a download counter in a file-list line is raised, or inserted after the file name
 * when there is none, and how the counter of a new entry is formatted. The tables pair an input
 * line or width with the exact text expected back, blanks included.
 */
#include "fileareas/download_counter.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(BumpCounter, RaisesOrInsertsTheCounter) {
  // The 2 is a minimum width, not a limit: 7 becomes 08, but 99 grows to 100.
  const CounterStyle brackets{'[', ']', 2};
  const struct {
    const char* line;
    // An inserted counter follows the name padded to 12 characters and one blank, so FOO.ZIP (7)
    // gets 6 blanks; longer names get just one. An existing counter stays at its column.
    const char* newLine;
    const char* digits;
  } cases[] = {
      {"GAMES12.ZIP  [03] Twelve small games", "GAMES12.ZIP  [04] Twelve small games", "04"},
      {"GAMES12.ZIP Twelve small games", "GAMES12.ZIP  [01] Twelve small games", "01"},
      {"GAMES12.ZIP  [99] Twelve small games", "GAMES12.ZIP  [100] Twelve small games", "100"},
      {"GAMES12.ZIP  [9] Twelve small games", "GAMES12.ZIP  [10] Twelve small games", "10"},
      {"GAMES12.ZIP  [  7] Twelve small games", "GAMES12.ZIP  [08] Twelve small games", "08"},
      {"GAMES12.ZIP  [] no digits", "GAMES12.ZIP  [01] no digits", "01"},
      {"GAMES12.ZIP  [x3] not a number", "GAMES12.ZIP  [01] not a number", "01"},
      // The close nine characters after the open is still a counter; ten is not.
      {"FOO.ZIP [12345678] x", "FOO.ZIP [12345679] x", "12345679"},
      {"FOO.ZIP [Shareware] A game", "FOO.ZIP      [01] [Shareware] A game", "01"},
      {"FOO.ZIP     several   blanks", "FOO.ZIP      [01] several   blanks", "01"},
      {"AVERYLONGNAME.ZIP desc", "AVERYLONGNAME.ZIP [01] desc", "01"},
      {"AVERYLONGNAME.ZIP [01] desc", "AVERYLONGNAME.ZIP [02] desc", "02"},
      {"ABCDEFGHIJKLM desc", "ABCDEFGHIJKLM [01] desc", "01"},
      {"ABCDEFGH.ZIP desc", "ABCDEFGH.ZIP [01] desc", "01"},
      {"README.TXT", "README.TXT [01]", "01"},
      {"NAME.ZIP ", "NAME.ZIP     [01] ", "01"},
      // Counters wider than 16 bits.
      {"BIG.ZIP [99999999] x", "BIG.ZIP [100000000] x", "100000000"},
  };
  for (const auto& c : cases) {
    BumpedLine bumped = bumpCounter(c.line, brackets);
    EXPECT_EQ(bumped.line, c.newLine) << c.line;
    EXPECT_EQ(bumped.digits, c.digits) << c.line;
  }
}

TEST(BumpCounter, NewCountersFollowTheWidth) {
  const struct {
    // Width 0 still writes the digit 1, since a raised count needs at least one.
    int width;
    const char* newLine;
    const char* digits;
  } cases[] = {
      {0, "A.ZIP        (1) x", "1"},
      {1, "A.ZIP        (1) x", "1"},
      {3, "A.ZIP        (001) x", "001"},
  };
  for (const auto& c : cases) {
    BumpedLine bumped = bumpCounter("A.ZIP x", CounterStyle{'(', ')', c.width});
    EXPECT_EQ(bumped.line, c.newLine) << c.width;
    EXPECT_EQ(bumped.digits, c.digits) << c.width;
  }
  // An existing counter is padded to the width too, yet keeps its single blank before the bracket.
  EXPECT_EQ(bumpCounter("A.ZIP (7) x", CounterStyle{'(', ')', 3}).line, "A.ZIP (008) x");
}

TEST(BumpCounter, ZeroCounterOfANewEntry) {
  EXPECT_EQ(zeroCounter(CounterStyle{'[', ']', 2}), "[00]");
  // Unlike a raised counter, a zero one of width 0 has no digits at all.
  EXPECT_EQ(zeroCounter(CounterStyle{'<', '>', 0}), "<>");
}

}  // namespace
}  // namespace kt
