#pragma once
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kt {

// The subject with every "RE:" (in any case, also inside a word) cut out: the
// text before it, then the text after it without its leading blanks, until
// none is left. Nothing when the subject holds no "RE:".
std::optional<std::string> subjectWithoutReplyMarks(std::string_view subject);

// False when the subject cannot hold a "RE:" (it has no colon after its first
// two characters): the quick test CLEANMSG makes of every header.
inline bool mayHoldReplyMark(std::string_view subject) {
  return subject.size() >= 3 && std::memchr(subject.data() + 2, ':', subject.size() - 2) != nullptr;
}

// The same into `cleaned` (which keeps its storage from one subject to the
// next); false, with `cleaned` as it was, when the subject holds no "RE:".
bool removeReplyMarks(std::string_view subject, std::string& cleaned);

}  // namespace kt
