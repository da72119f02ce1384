#pragma once
// Directory texts as the program joins them: a directory ends in a separator,
// in the style of the directory itself ("\" for a DOS path, "/" for a host path).
#include <string>
#include <string_view>

namespace kt {

bool endsWithSeparator(std::string_view path);
// A host path begins with "/" and names no drive.
bool isHostPath(std::string_view path);
// `path` with a separator appended when it does not end in one.
std::string withTrailingSeparator(std::string_view path);
// The directory part of a path, ending in its separator ("" when none).
std::string directoryOf(std::string_view path);
// The last component of a path.
std::string fileNameOf(std::string_view path);

}  // namespace kt
