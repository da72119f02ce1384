/*
 * Checks joining, trimming and conversion on hand-made argument arrays, with and without a UTF-8
 * locale.
 */
#include "app/command_tail.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CommandTail, JoinsWordsKeepsCaseAndTrims) {
  const char* none[] = {"ktool"};
  const char* words[] = {"ktool", "Post", "1", "A  B"};
  const char* line[] = {"ktool", "  userlist > Users.txt  "};
  const char* blanks[] = {"ktool", "   "};
  for (bool utf8 : {false, true}) {
    EXPECT_EQ(commandTail(1, none, utf8), "");
    EXPECT_EQ(commandTail(4, words, utf8), "Post 1 A  B");
    EXPECT_EQ(commandTail(2, line, utf8), "userlist > Users.txt");
    EXPECT_EQ(commandTail(2, blanks, utf8), "");
  }
}

TEST(CommandTail, Utf8TextBecomesCodePage437OtherwiseBytesStay) {
  const char* subject[] = {"ktool", "POST", "1", "Caf\u00E9_\u00DCber"};
  // The literal is split because a hex escape takes all hex digits that follow, so \x9A would
  // swallow the "be" of "ber".
  EXPECT_EQ(commandTail(4, subject, true), "POST 1 Caf\x82_\x9A" "ber");
  EXPECT_EQ(commandTail(4, subject, false), "POST 1 Caf\u00E9_\u00DCber");
}

}  // namespace
}  // namespace kt
