#include "messages/upper_case_search.h"

#include <algorithm>
#include <utility>

#include "common/text.h"

namespace kt {

namespace {

// Upper case of every byte, as toUpperChar gives it, looked up in a table.
struct UpperCaseTable {
  unsigned char of[256];
  UpperCaseTable() {
    for (int c = 0; c < 256; ++c) of[c] = static_cast<unsigned char>(toUpperChar(static_cast<char>(c)));
  }
  unsigned char operator()(char c) const { return of[static_cast<unsigned char>(c)]; }
};
const UpperCaseTable kUpper;

}  // namespace

UpperCaseSearch::UpperCaseSearch(std::string upperPart) : part_(std::move(upperPart)) {
  const std::size_t size = part_.size();
  // A shorter skip than the part allows is always safe: long parts skip at most 255.
  skip_.fill(static_cast<std::uint8_t>(std::min<std::size_t>(std::max<std::size_t>(size, 1), 255)));
  for (std::size_t i = 0; i + 1 < size; ++i)
    skip_[static_cast<unsigned char>(part_[i])] = static_cast<std::uint8_t>(std::min<std::size_t>(size - 1 - i, 255));
}

bool UpperCaseSearch::foundIn(std::string_view text) const {
  const std::size_t size = part_.size();
  if (size == 0) return true;
  if (size > text.size()) return false;
  const auto last = static_cast<unsigned char>(part_[size - 1]);
  for (std::size_t at = 0; at + size <= text.size();) {
    const unsigned char end = kUpper(text[at + size - 1]);
    if (end == last) {
      std::size_t i = 0;
      while (i + 1 < size && kUpper(text[at + i]) == static_cast<unsigned char>(part_[i])) ++i;
      if (i + 1 == size) return true;
    }
    at += skip_[end];
  }
  return false;
}

bool containsInUpperCase(std::string_view text, std::string_view upperPart) {
  return UpperCaseSearch(std::string(upperPart)).foundIn(text);
}

}  // namespace kt
