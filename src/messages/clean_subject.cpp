#include "messages/clean_subject.h"

namespace kt {

namespace {

// Position of the first "RE:" in any letter case, without an upper-cased copy.
// Colons are rare in subjects, so the search runs from colon to colon.
std::size_t findReplyMark(std::string_view text) {
  for (std::size_t colon = text.find(':', 2); colon != std::string_view::npos; colon = text.find(':', colon + 1))
    if ((text[colon - 2] | 0x20) == 'r' && (text[colon - 1] | 0x20) == 'e') return colon - 2;
  return std::string_view::npos;
}

}  // namespace

bool removeReplyMarks(std::string_view subject, std::string& cleaned) {
  std::size_t at = findReplyMark(subject);
  if (at == std::string_view::npos) return false;
  cleaned.assign(subject);
  for (; at != std::string::npos; at = findReplyMark(cleaned)) {
    // The part before the mark, then the part after it without its leading blanks.
    std::size_t rest = at + 3;
    while (rest < cleaned.size() && cleaned[rest] == ' ') ++rest;
    cleaned.erase(at, rest - at);
  }
  return true;
}

std::optional<std::string> subjectWithoutReplyMarks(std::string_view subject) {
  std::string cleaned;
  if (!removeReplyMarks(subject, cleaned)) return std::nullopt;
  return cleaned;
}

}  // namespace kt
