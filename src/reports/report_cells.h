#pragma once
// The cells of the report tables: a number under a mask, right-aligned in a
// width (a longer text is written whole), and a text cut and padded to one.
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

std::string numberCell(std::int64_t value, std::string_view mask, std::size_t width);
// The first `width` characters of `text`, padded with blanks to `width`.
std::string textCell(std::string_view text, std::size_t width);

}  // namespace kt

namespace kt {

// A rule of the report tables written with "-" for each rule character "─".
std::string ruleText(std::string_view dashes);

}  // namespace kt
