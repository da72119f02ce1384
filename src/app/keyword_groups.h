#pragma once
// The keywords in the groups of the help file's list (General, User base,
// ...), for `ktool --help`. Every keyword of the keyword table is in one group.
#include <span>
#include <vector>

namespace kt {

struct KeywordGroup {
  const char* name;
  std::vector<const char*> keywords;
};

std::span<const KeywordGroup> keywordGroups();

}  // namespace kt
