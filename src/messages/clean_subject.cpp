#include "messages/clean_subject.h"

#include <cstdint>
#include <cstring>

namespace kt {

namespace {

// Whether the colon at `colon` (2 or later) ends a "RE:" in any letter case.
bool endsReplyMark(std::string_view text, std::size_t colon) {
  return (text[colon - 2] | 0x20) == 'r' && (text[colon - 1] | 0x20) == 'e';
}

// Position of the first "RE:" in any letter case, without an upper-cased copy.
// Colons are rare in subjects: eight characters at a time are ruled out when
// none of them is a colon (a subject is tested for every header of the base).
std::size_t findReplyMark(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kColons = kOnes * ':';
  std::size_t at = 2;  // the colon of a mark stands third or later
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    const std::uint64_t difference = word ^ kColons;  // a zero byte where a colon stands
    if (((difference - kOnes) & ~difference & (kOnes * 0x80)) == 0) continue;
    for (std::size_t colon = at; colon < at + 8; ++colon)
      if (text[colon] == ':' && endsReplyMark(text, colon)) return colon - 2;
  }
  for (; at < text.size(); ++at)
    if (text[at] == ':' && endsReplyMark(text, at)) return at - 2;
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
