#pragma once
// The number fields of the lists' summary tables: the number right-aligned in
// a field exactly as wide as its mask (each "#" and "," one position), grouped
// in threes when the mask has a comma; a number too wide for its field is
// written whole with a "%" in front.
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

std::string fieldNumber(std::int64_t value, std::string_view mask);

}  // namespace kt
