#include "messages/clean_subject.h"

#include "common/text.h"

namespace kt {

std::optional<std::string> subjectWithoutReplyMarks(std::string_view subject) {
  if (subject.find(':') == std::string_view::npos) return std::nullopt;  // the common case, at once
  std::string text(subject);
  bool cut = false;
  for (std::size_t at = toUpper(text).find("RE:"); at != std::string::npos; at = toUpper(text).find("RE:")) {
    text = text.substr(0, at) + trimLeadingBlanks(std::string_view(text).substr(at + 3));
    cut = true;
  }
  if (!cut) return std::nullopt;
  return text;
}

}  // namespace kt
