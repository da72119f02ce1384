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
  bool foundIn(std::string_view text) const;

 private:
  std::string part_;
  std::array<std::uint8_t, 256> skip_{};  // by the upper case of a place's last character
};

// True when `upperPart` occurs in `text` read in upper case.
bool containsInUpperCase(std::string_view text, std::string_view upperPart);

}  // namespace kt
