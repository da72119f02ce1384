/*
 * Splits the trimmed text at its first blank, so "HOBBY MY SURVEY" gives the keyword HOBBY and the
 * name MY SURVEY.
 */
#include "users/comment_arguments.h"

#include "common/text.h"

namespace kt {

std::optional<CommentArguments> parseCommentArguments(std::string_view text) {
  std::string trimmed = trimBlanks(text);
  if (trimmed.empty() || contains(trimmed, "?")) return std::nullopt;
  CommentArguments result;
  std::size_t blank = trimmed.find(' ');
  if (blank == std::string::npos) {
    result.keyword = trimmed;
    result.answerName = "NEWUSER";
  } else {
    result.keyword = trimBlanks(trimmed.substr(0, blank));
    // Trailing blanks went with the first trim, so only the gap after the keyword remains.
    result.answerName = trimLeadingBlanks(trimmed.substr(blank + 1));
  }
  if (result.keyword.empty() || contains(result.answerName, "*")) return std::nullopt;
  return result;
}

}  // namespace kt
