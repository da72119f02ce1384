/*
 * Tests splitWords through the words it holds and their count, above all at the limit of 25, and
 * wordToUnsigned at the ends of the 16-bit range.
 */
#include "common/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt {
namespace {

std::vector<std::string> heldWords(const WordList& words) {
  std::vector<std::string> held;
  // Words are numbered from 1, so the loop takes in count() itself and leaves out slot 0.
  for (int i = 1; i <= words.count(); ++i) held.push_back(words[i]);
  return held;
}

TEST(SplitWords, Table) {
  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"  A   B ", {"A", "B", ""}},
      {"ONE", {"ONE"}},
      {"", {""}},
      {"   ", {""}},
      {"KILL  30 /P", {"KILL", "30", "/P"}},
      {"a\tb c", {"a\tb", "c"}},  // only blanks separate words
  };
  for (const auto& c : cases) EXPECT_EQ(heldWords(splitWords(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(SplitWords, MissingWordsAreEmpty) {
  WordList words = splitWords("A B");
  // Words 3 and 25 are slots that were not filled; 0 and 26 lie outside the range, where
  // operator[] returns a shared empty string.
  EXPECT_EQ(words[3], "");
  EXPECT_EQ(words[25], "");
  EXPECT_EQ(words[0], "");
  EXPECT_EQ(words[26], "");
}

TEST(SplitWords, TheTwentyFifthWordHoldsTheRemainingText) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "W" + std::to_string(i) + "  ";
  WordList words = splitWords(text);
  EXPECT_EQ(words.count(), 25);
  EXPECT_EQ(words[1], "W1");
  EXPECT_EQ(words[24], "W24");
  // Splitting stops after 24 words, so the rest keeps its double blanks, the pair at the end
  // included.
  EXPECT_EQ(words[25], "W25  W26  W27  W28  W29  W30  ");
}

TEST(SplitWords, ExactlyTwentyFiveWords) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += (i > 1 ? " " : "") + std::to_string(i);
  WordList words = splitWords(text);
  EXPECT_EQ(words.count(), 25);
  EXPECT_EQ(words[25], "25");
}

TEST(WordToUnsigned, NegativeWordsGain65536) {
  EXPECT_EQ(wordToUnsigned(0), 0.0);
  EXPECT_EQ(wordToUnsigned(32767), 32767.0);
  EXPECT_EQ(wordToUnsigned(-1), 65535.0);
  EXPECT_EQ(wordToUnsigned(-32768), 32768.0);
}

}  // namespace
}  // namespace kt
