#pragma once

namespace kt {
// The program's version as it appears in the banner, headers and messages.
// KTOOL_VERSION comes from the build's project version.
inline constexpr const char* kVersionText = "v" KTOOL_VERSION " ";
inline constexpr const char* kProgramTitle = "KBBS UTILITIES ";
}  // namespace kt
