#include "messages/upper_case_search.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/seeded_random.h"

namespace kt {
namespace {

TEST(ContainsInUpperCase, ComparesTheTextInUpperCase) {
  EXPECT_TRUE(containsInUpperCase("abc", ""));
  EXPECT_TRUE(containsInUpperCase("xAbC", "ABC"));
  EXPECT_FALSE(containsInUpperCase("ab", "ABC"));
  EXPECT_FALSE(containsInUpperCase("\x84", "\x8E"));  // only a-z change case
  // Parts longer than the skips can say: "b" + 299 "a" found after 300 "a".
  const std::string longPart = "B" + std::string(299, 'A');
  EXPECT_TRUE(containsInUpperCase(std::string(300, 'a') + "b" + std::string(299, 'a') + "c", longPart));
  EXPECT_FALSE(containsInUpperCase(std::string(300, 'a') + "b" + std::string(298, 'a'), longPart));
}

// The search skips ahead by the last character of each place: short texts
// with the part at every place, and parts of repeated letters, agree with a
// plain search of the upper-cased text.
TEST(ContainsInUpperCase, AgreesWithASearchOfTheUpperCasedText) {
  fixture::SeededRandom random(7);
  const std::string alphabet = "sSaA:1 \x84\x8E\xD3\xF3z";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random.below(31), ' ');
    for (char& c : text) c = alphabet[random.below(static_cast<std::uint32_t>(alphabet.size()))];
    std::string part(1 + random.below(6), ' ');
    for (char& c : part) c = toUpperChar(alphabet[random.below(static_cast<std::uint32_t>(alphabet.size()))]);
    bool expected = toUpper(text).find(part) != std::string::npos;
    ASSERT_EQ(containsInUpperCase(text, part), expected) << text << " / " << part;
  }
}

}  // namespace
}  // namespace kt
