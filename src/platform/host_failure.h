#pragma once
#include <string>

namespace kt {

// Throws DosError(code) with a detail naming the operation, the BBS path and,
// when given, the host's own error text.
[[noreturn]] void throwDosError(int code, const std::string& what, const std::string& path, int errnoValue = 0);

}  // namespace kt
