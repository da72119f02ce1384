/*
 * Runs a table of argument texts through parseCommentArguments, checking first whether a result
 * comes back and then its two parts.
 */
#include "users/comment_arguments.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CommentArgumentsTest, KeywordAndAnswerFileName) {
  const struct {
    const char* text;
    bool usable;
    // The refused rows leave these defaults, which the loop does not compare.
    const char* keyword = "";
    const char* answerName = "";
  } cases[] = {
      {"COMMENT:", true, "COMMENT:", "NEWUSER"},
      {"COMMENT:   ", true, "COMMENT:", "NEWUSER"},
      {"COMMENT: SURVEY", true, "COMMENT:", "SURVEY"},
      {"COMMENT:    SURVEY  ", true, "COMMENT:", "SURVEY"},
      {"  HOBBY SURVEY", true, "HOBBY", "SURVEY"},
      {"HOBBY MY SURVEY", true, "HOBBY", "MY SURVEY"},
      {"", false},
      {"   ", false},
      {"?", false},
      {"COMMENT: SUR?EY", false},
      {"COMMENT: SUR*", false},
  };
  for (const auto& c : cases) {
    std::optional<CommentArguments> parsed = parseCommentArguments(c.text);
    // A mismatch here ends the test, since comparing the parts makes sense only once the outcome
    // is as expected.
    ASSERT_EQ(parsed.has_value(), c.usable) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->keyword, c.keyword) << c.text;
    EXPECT_EQ(parsed->answerName, c.answerName) << c.text;
  }
}

}  // namespace
}  // namespace kt
