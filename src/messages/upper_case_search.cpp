/*
 * Builds the table of skips by which foundIn moves on, and compares the rest of a place whose last
 * character has matched.
 */
#include "messages/upper_case_search.h"

#include <algorithm>
#include <utility>

namespace kt {

UpperCaseSearch::UpperCaseSearch(std::string upperPart) : part_(std::move(upperPart)) {
  const std::size_t size = part_.size();
  // A shorter skip than the part allows is always safe: long parts skip at most 255.
  skip_.fill(static_cast<std::uint8_t>(std::min<std::size_t>(std::max<std::size_t>(size, 1), 255)));
  // Leaving out the last character keeps each skip at least 1; a 0 would hold foundIn at one place
  // forever. For "ABCA", A skips 3, B 2, C 1 and other bytes 4.
  for (std::size_t i = 0; i + 1 < size; ++i)
    skip_[static_cast<unsigned char>(part_[i])] = static_cast<std::uint8_t>(std::min<std::size_t>(size - 1 - i, 255));
}

bool UpperCaseSearch::matchesBefore(std::string_view text, std::size_t at) const {
  for (std::size_t i = 0; i + 1 < part_.size(); ++i)
    if (upper(text[at + i]) != static_cast<unsigned char>(part_[i])) return false;
  return true;
}

bool containsInUpperCase(std::string_view text, std::string_view upperPart) {
  return UpperCaseSearch(std::string(upperPart)).foundIn(text);
}

}  // namespace kt
