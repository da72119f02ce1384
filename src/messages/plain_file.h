#pragma once
#include <string>

namespace kt {

// True when `path` names one existing file: a directory search finds it and
// the path holds no wildcard (a pattern is not a file that can be opened).
bool plainFileExists(const std::string& path);

}  // namespace kt
