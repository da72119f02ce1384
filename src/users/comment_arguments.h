#pragma once
// The argument text of COMMENT: "KEYWORD [NAME]", NAME of the answer file
// defaulting to NEWUSER.
#include <optional>
#include <string>
#include <string_view>

namespace kt {

struct CommentArguments {
  std::string keyword;
  std::string answerName;
};

// Nothing when the help is due: an empty text or keyword, a "?", or a pattern
// character in the name.
std::optional<CommentArguments> parseCommentArguments(std::string_view text);

}  // namespace kt
