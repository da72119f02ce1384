/*
 * Splits text at runs of blanks and tabs, so leading, trailing or repeated separators never yield
 * an empty word.
 */
#include "menu/command_words.h"

namespace kt {

std::vector<std::string> commandWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (true) {
    start = text.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) return words;
    std::size_t end = text.find_first_of(" \t", start);
    // The last word may have no separator after it.
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    start = end;
  }
}

}  // namespace kt
