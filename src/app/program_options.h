#pragma once
// The options a Linux user tries first: --help (-h) and --version. They need
// no configured BBS and print to standard output only. Any other word that
// starts with "-" where the keyword belongs is an unknown option: the usage on
// standard error, status 2, nothing run.
#include <optional>
#include <string>

namespace kt {

// The usage text and the keyword list, each keyword with what it does.
std::string usageText();

// "ktool (KBBS UTILITIES) 0.44": the program and its version on one line.
std::string versionLine();

// Runs the option when the command line starts with one and gives the exit
// status; nothing for a command line that starts with a keyword.
std::optional<int> runProgramOption(const std::string& commandTail);

}  // namespace kt
