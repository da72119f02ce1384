#pragma once
// The cells of the report tables: a number under a mask, right-aligned in a
// width (a longer text is written whole), and a text cut and padded to one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"

namespace kt {

std::string numberCell(std::int64_t value, std::string_view mask, std::size_t width);
// Appends `text` padded to `width`, or right-aligned in it (a longer text is
// appended whole): for rows built in place.
void appendPadded(std::string& to, std::string_view text, std::size_t width);
void appendRightAligned(std::string& to, std::string_view text, std::size_t width);
// Appends what numberCell(value, mask, width) gives, without a temporary text.
void appendNumberCell(std::string& to, std::int64_t value, const NumberMask& mask, std::size_t width);

// The cells of one number column of a long table, the cell of each small
// value made once: a column of a large user base repeats its values (a few
// security levels, calls and uploads in the thousands).
class NumberColumn {
 public:
  NumberColumn(const NumberMask& mask, std::size_t width) : mask_(mask), width_(width) {}
  // Appends what appendNumberCell(to, value, mask, width) does.
  void append(std::string& to, std::int64_t value);

 private:
  static constexpr std::int64_t kRemembered = 4096;  // the values 0 to 4095
  struct Made {
    std::uint32_t start = 0;   // in texts_
    std::uint16_t length = 0;  // 0: not made yet (a cell is never empty)
  };
  NumberMask mask_;
  std::size_t width_;
  std::vector<Made> made_;  // by value, sized when first used
  std::string texts_;
};

// The first `width` characters of `text`, padded with blanks to `width`.
std::string textCell(std::string_view text, std::size_t width);

}  // namespace kt

namespace kt {

// A rule of the report tables written with "-" for each rule character "─".
std::string ruleText(std::string_view dashes);

// A rule of `width` rule characters.
std::string ruleOf(std::size_t width);
// The closing block of the user reports: a rule, the label followed by the
// count as a number, the rule again, each ended by CR LF.
std::string countBlock(std::string_view label, std::int64_t count, std::size_t ruleWidth = 30);

}  // namespace kt
