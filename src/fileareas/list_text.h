#pragma once
// A file list as its commands read and write it: whole lines, CR LF ends.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The lines of the list (shared reading; a byte 26 ends the text).
std::vector<std::string> readListLines(const std::string& listPath);
// Every line followed by CR LF.
std::string joinListLines(const std::vector<std::string>& lines);

}  // namespace kt
