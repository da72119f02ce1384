#pragma once
// Appending lines to a DOS text file (a file list, a log) so that readers see
// them and nothing already there is harmed: a final byte 26 (DOS end of file)
// is dropped first and a last line without its line end is ended first. A
// failure puts the file back to its old bytes and propagates.
#include <string>
#include <string_view>

namespace kt {

// `lines` are whole CR LF lines. The file is created when missing.
void appendTextLines(const std::string& path, std::string_view lines);

}  // namespace kt
