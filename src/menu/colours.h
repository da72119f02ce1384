#pragma once
// The named colour attributes of the front end, in colour and in monochrome.
#include <cstdint>
#include <optional>
#include <string_view>

#include "menu/console.h"

namespace kt {

// The attribute a name stands for in the console's mode; nothing for an
// unknown name or a mode with no scheme. Names are compared upper-cased with
// trailing blanks removed ("normal info " is "NORMAL INFO").
std::optional<std::uint8_t> namedColour(VideoMode mode, std::string_view name);

// Makes a named attribute current for the following output; in a mode that is
// neither colour 80 columns nor monochrome nothing changes.
void setColour(Console& console, std::string_view name);

inline constexpr std::uint8_t kWhiteOnBlack = 0x07;

// Clears the screen in white on black with the cursor at the top left, as a
// DOS screen is for a program's output (and as the front end leaves it).
void clearToWhiteOnBlack(Console& console);
inline constexpr std::uint8_t kShadowAttribute = 0x08;

}  // namespace kt
