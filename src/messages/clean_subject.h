#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kt {

// The subject with every "RE:" (in any case, also inside a word) cut out: the
// text before it, then the text after it without its leading blanks, until
// none is left. Nothing when the subject holds no "RE:".
std::optional<std::string> subjectWithoutReplyMarks(std::string_view subject);

// The same into `cleaned` (which keeps its storage from one subject to the
// next); false, with `cleaned` as it was, when the subject holds no "RE:".
bool removeReplyMarks(std::string_view subject, std::string& cleaned);

}  // namespace kt
