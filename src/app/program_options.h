#pragma once
// The options a Linux user tries first: --help (-h) and --version. They need
// no configured BBS and print to standard output only.
#include <optional>
#include <string>

namespace kt {

// The usage text and the keyword list, each keyword with what it does.
std::string usageText();

// Runs the option when the command line is exactly one of them and gives the
// exit status; nothing for any other command line.
std::optional<int> runProgramOption(const std::string& commandTail);

}  // namespace kt
