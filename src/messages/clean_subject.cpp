#include "messages/clean_subject.h"

#include <cstring>

namespace kt {

namespace {

// Position of the first "RE:" in any letter case, without an upper-cased copy.
// Colons are rare in subjects, so the search runs from colon to colon.
std::size_t findReplyMark(std::string_view text) {
  if (text.size() < 3) return std::string_view::npos;
  const char* begin = text.data();
  const char* end = begin + text.size();
  for (const char* colon = begin + 2; (colon = static_cast<const char*>(std::memchr(colon, ':', end - colon))); ++colon)
    if ((colon[-2] | 0x20) == 'r' && (colon[-1] | 0x20) == 'e') return static_cast<std::size_t>(colon - begin - 2);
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
