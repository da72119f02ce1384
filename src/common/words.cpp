#include "common/words.h"

namespace kt {

const std::string& WordList::operator[](int index) const {
  static const std::string kEmpty;
  if (index < 1 || index > kMaxWords) return kEmpty;
  return words_[static_cast<std::size_t>(index)];
}

namespace {

std::string_view withoutLeadingBlanks(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

WordList splitWords(std::string_view text) {
  WordList words;
  std::string_view rest = withoutLeadingBlanks(text);
  int count = 0;
  // Only 25 words are held: once 24 are split off, the 25th is all the text
  // that remains, blanks included.
  while (count < kMaxWords - 1) {
    std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) break;
    words.at(++count) = std::string(rest.substr(0, blank));
    rest = withoutLeadingBlanks(rest.substr(blank + 1));
  }
  words.at(++count) = std::string(rest);
  words.setCount(count);
  return words;
}

double wordToUnsigned(std::int16_t value) { return value < 0 ? value + 65536.0 : static_cast<double>(value); }

}  // namespace kt
