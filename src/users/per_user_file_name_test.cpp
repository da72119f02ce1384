/*
 * Compares generated file names with fixed values, including one name in two spellings.
 */
#include "users/per_user_file_name.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(PerUserFileNameTest, EightHexDigitsOfTheUpperCasedNamesCrc) {
  // The empty name gives FFFFFFFF, the start value of the register, because no byte has changed
  // it.
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"John Smith", "B270CC3A.INF"},
      {"JOHN SMITH", "B270CC3A.INF"},
      {"Ann Lee", "007406BD.INF"},  // leading zeros kept
      {"abc", "5C7CFCB7.INF"},
      {"", "FFFFFFFF.INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(perUserFileName(c.name), c.file) << c.name;
}

}  // namespace
}  // namespace kt
