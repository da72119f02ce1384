#pragma once

namespace kt {
// The program's version as it appears in the banner, headers and messages.
inline constexpr const char* kVersionText = "v0.44 ";
inline constexpr const char* kProgramTitle = "KBBS UTILITIES ";
}  // namespace kt
