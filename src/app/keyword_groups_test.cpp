/*
 * Compares the groups with the keyword table in both directions.
 */
#include "app/keyword_groups.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/keyword_table.h"

namespace kt {
namespace {

TEST(KeywordGroups, EveryKeywordIsInExactlyOneGroup) {
  std::map<std::string, int> seen;
  for (const KeywordGroup& group : keywordGroups())
    for (const char* keyword : group.keywords) ++seen[keyword];
  for (const KeywordEntry& entry : keywordTable()) {
    // A keyword in no group counts 0 here, one listed twice counts 2.
    EXPECT_EQ(seen[entry.keyword], 1) << entry.keyword;
    // What is left after the loop are grouped names the table lacks.
    seen.erase(entry.keyword);
  }
  EXPECT_TRUE(seen.empty()) << seen.begin()->first << " is in no keyword table entry";
}

}  // namespace
}  // namespace kt
