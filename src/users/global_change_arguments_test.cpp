/*
 * Feeds single words to the three word parsers and checks their results, including that unusable
 * words give nothing.
 */
#include "users/global_change_arguments.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// 10.4 and -10 are numbers and so usable, yet they select neither record, since the level must
// match exactly.
TEST(GlobalChangeArgumentsTest, SecurityWordSelectsAllOrOneLevel) {
  UserRecord level10;
  level10.setSecurity(10);
  // Left at its default level, which the row "0" expects to be 0.
  UserRecord level0;
  const struct {
    const char* word;
    bool usable;
    bool selects10;
    bool selects0;
  } cases[] = {
      {"ALL", true, true, true},   {"10", true, true, false},  {"10.0", true, true, false},
      {"0", true, false, true},    {"10.4", true, false, false}, {"-10", true, false, false},
      {"", false, false, false},   {"AL", false, false, false}, {"10X", false, false, false},
  };
  for (const auto& c : cases) {
    std::optional<SecuritySelection> selection = parseSecurityWord(c.word);
    ASSERT_EQ(selection.has_value(), c.usable) << c.word;
    if (!selection) continue;
    EXPECT_EQ(selection->selects(level10), c.selects10) << c.word;
    EXPECT_EQ(selection->selects(level0), c.selects0) << c.word;
  }
}

// Halves go to the even neighbour: 2.5 gives 2 and 16.5 gives 16, but 17.5 gives 18, one past the
// last attribute.
TEST(GlobalChangeArgumentsTest, AttributeWordIsARoundedNumber0To17) {
  const struct {
    const char* word;
    std::optional<int> attribute;
  } cases[] = {
      {"0", 0},          {"17", 17},          {"4", 4},           {"3.6", 4},
      {"16.5", 16},      {"2.5", 2},          {"17.5", std::nullopt}, {"18", std::nullopt},
      {"-1", std::nullopt}, {"X", std::nullopt}, {"", std::nullopt},  {"4A", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseAttributeWord(c.word), c.attribute) << c.word;
}

// "@" and "E" are the neighbours of A and D, 0 and 9 those of 1 and 8. "a1" is refused because
// parseFlagWord leaves the case alone; parseGlobalChange upper-cases the words beforehand.
TEST(GlobalChangeArgumentsTest, FlagWordIsASetLetterAndAFlagDigit) {
  const struct {
    const char* word;
    bool usable;
    int set = 0;
    int flag = 0;
  } cases[] = {
      {"A1", true, 0, 1}, {"C5", true, 2, 5}, {"D8", true, 3, 8},  {"B2", true, 1, 2},
      {"E1", false},      {"A9", false},      {"A0", false},       {"@1", false},
      {"a1", false},      {"C", false},       {"C15", true, 2, 5},      {"", false},
  };
  for (const auto& c : cases) {
    std::optional<UserFlag> flag = parseFlagWord(c.word);
    ASSERT_EQ(flag.has_value(), c.usable) << c.word;
    if (!flag) continue;
    EXPECT_EQ(flag->set, c.set) << c.word;
    EXPECT_EQ(flag->flag, c.flag) << c.word;
  }
}

}  // namespace
}  // namespace kt
