/*
 * Checks the rule parser and the matching test without any files: lines go in as strings, and the
 * user is a record filled in by hand. Good lines are compared number by number, bad ones by the
 * code of the DosError they raise.
 */
#include "users/upgrade_rules.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(UpgradeRulesTest, ReadsFiveNumbersPerRuleLine) {
  std::vector<UpgradeRule> rules = parseUpgradeRules(
      {"; comment", "", "    ", "  ; indented comment", "10 20 5 0 10", "  -1   30 0 500 0", "\t5\t6 7 8 9 trailing text",
       "-32768 32767 +1 0 0"});
  // Has to stop the test on a wrong count: the loop below runs to rules.size() and would read past
  // the four expected rows.
  ASSERT_EQ(rules.size(), 4u);
  const std::int16_t expected[4][5] = {{10, 20, 5, 0, 10}, {-1, 30, 0, 500, 0}, {5, 6, 7, 8, 9}, {-32768, 32767, 1, 0, 0}};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    EXPECT_EQ(rules[i].from, expected[i][0]);
    EXPECT_EQ(rules[i].to, expected[i][1]);
    EXPECT_EQ(rules[i].messages, expected[i][2]);
    EXPECT_EQ(rules[i].uploadKB, expected[i][3]);
    EXPECT_EQ(rules[i].calls, expected[i][4]);
  }
}

TEST(UpgradeRulesTest, UnreadableRuleLinesRaiseTheirErrorNumbers) {
  const struct {
    const char* line;
    int code;
  } cases[] = {
      {"10 20 5 0", 62}, {"10", 62},          {"10 20 5 0 32768", 6}, {"-32769 20 5 0 0", 6},
      {"10 20 X 0 0", 13}, {"10 20 5.5 0 0", 13}, {"10 - 5 0 0", 13},   {"10,20,5,0,0", 13},
  };
  // A comma is no separator, so "10,20,5,0,0" is one word and fails as not a number (13), not as
  // too few numbers (62).
  for (const auto& c : cases) {
    try {
      parseUpgradeRules({c.line});
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), c.code) << c.line;
    }
  }
}

TEST(UpgradeRulesTest, RuleAppliesByLevelAndMinimumCounts) {
  UserRecord user;
  user.setSecurity(10);
  user.setMessagesPosted(5);
  user.setTimesCalled(10);
  user.setUploadKB(40000);  // more than a signed 16-bit number holds
  const struct {
    UpgradeRule rule;
    bool applies;
  } cases[] = {
      {{10, 20, 5, 0, 10}, true},   {{10, 20, 6, 0, 10}, false},  {{10, 20, 5, 0, 11}, false},
      {{11, 20, 0, 0, 0}, false},   {{-1, 11, 0, 0, 0}, true},    {{-1, 10, 0, 0, 0}, false},
      {{-1, 30, 0, 500, 0}, true},  {{-1, 30, 0, 32767, 0}, true}, {{10, 5, -5, -1, -1}, true},
  };
  // Level 10 is below 11 but not below 10, which separates the two -1 rules. The last rule lowers
  // the level, and its negative minimums are met by any count of zero or more.
  for (const auto& c : cases)
    EXPECT_EQ(c.rule.appliesTo(user), c.applies) << c.rule.from << " " << c.rule.to << " " << c.rule.messages;
}

}  // namespace
}  // namespace kt
