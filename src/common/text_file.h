#pragma once
// Whole-file and line-wise access to the BBS's text files (CR LF lines, code
// page 437). A line ends at CR LF, a lone CR or a lone LF; a Ctrl-Z ends the
// text, as DOS text files may carry one.
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

// True when a directory search for the name (hidden and system files
// included) finds it.
bool fileExists(const std::string& path);

std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, std::string_view bytes);
std::vector<std::string> splitTextLines(std::string_view bytes);
std::vector<std::string> readTextLines(const std::string& path);

}  // namespace kt
