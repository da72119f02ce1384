#pragma once
// Finding one topic in a help file (ktool.h01 for the commands, ktool.h02 for
// the menu front end): both mark their topics the same way.
#include <string>
#include <vector>

namespace kt {

// The lines of `topic` among the help file's lines. A topic starts after the
// line that holds "*" + the topic in lower case (trailing blanks removed) +
// "*" anywhere in it and runs up to the line holding "*end*" (not included)
// or the end of the file. A topic that is not found gives the "*default*"
// topic; with neither, no lines.
std::vector<std::string> helpTopicLines(const std::vector<std::string>& fileLines, const std::string& topic);

}  // namespace kt
