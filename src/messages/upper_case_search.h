#pragma once
// Looks for a text kept in upper case inside other texts read in upper case
// (a-z as A-Z, every other byte as it is). Each place tried is judged by its
// last character first, and the search skips ahead by as much as that
// character allows: TWIT tries every filter on every header of the base.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

class UpperCaseSearch {
 public:
  explicit UpperCaseSearch(std::string upperPart);

  const std::string& part() const { return part_; }
  bool foundIn(std::string_view text) const {
    const std::size_t size = part_.size();
    if (size == 0) return true;
    if (size > text.size()) return false;
    const auto last = static_cast<unsigned char>(part_[size - 1]);
    for (std::size_t at = 0; at + size <= text.size();) {
      const unsigned char end = upper(text[at + size - 1]);
      if (end == last && matchesBefore(text, at)) return true;
      at += skip_[end];
    }
    return false;
  }

 private:
  // As toUpperChar: a-z only.
  static unsigned char upper(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<unsigned>(byte - 'a') < 26u ? static_cast<unsigned char>(byte - 32) : byte;
  }
  // The place at `at` holds all but the last character of the part.
  bool matchesBefore(std::string_view text, std::size_t at) const;

  std::string part_;
  std::array<std::uint8_t, 256> skip_{};  // by the upper case of a place's last character
};

// True when `upperPart` occurs in `text` read in upper case.
bool containsInUpperCase(std::string_view text, std::string_view upperPart);

}  // namespace kt
