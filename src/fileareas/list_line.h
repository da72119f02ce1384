#pragma once
// The lines of a file list (FILES.BBS): entry lines name a file and describe
// it; continuation lines (a blank first) belong to the entry above; empty
// lines and lines that begin with a NUL byte are passed over by readers.
#include <string>
#include <string_view>

namespace kt {

bool isEmptyOrNulLine(std::string_view line);
bool isContinuationLine(std::string_view line);
// Neither empty, nor NUL, nor a continuation line.
bool isEntryLine(std::string_view line);
// The stricter test that keeps comment lines out: an entry line whose first
// "." stands among its first nine characters.
bool isFileEntryLine(std::string_view line);

// The text before the first blank, or the whole line.
std::string_view entryName(std::string_view line);

// A file of an area's download directory: the directory, its separator ("\"
// for a DOS path, "/" for a host path) and the name.
std::string areaFilePath(std::string_view areaPath, std::string_view name);

}  // namespace kt
