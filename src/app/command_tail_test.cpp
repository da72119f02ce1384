#include "app/command_tail.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CommandTail, JoinsWordsKeepsCaseAndTrims) {
  const char* none[] = {"ktool"};
  const char* words[] = {"ktool", "Post", "1", "A  B"};
  const char* line[] = {"ktool", "  userlist > Users.txt  "};
  const char* blanks[] = {"ktool", "   "};
  EXPECT_EQ(commandTail(1, none), "");
  EXPECT_EQ(commandTail(4, words), "Post 1 A  B");
  EXPECT_EQ(commandTail(2, line), "userlist > Users.txt");
  EXPECT_EQ(commandTail(2, blanks), "");
}

}  // namespace
}  // namespace kt
