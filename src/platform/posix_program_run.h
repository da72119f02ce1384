#pragma once
// Starting another program and waiting for it (fork and exec, never a shell
// unless the arguments name one).
#include <optional>
#include <string>
#include <vector>

namespace kt {

// Runs `arguments` (arguments[0] found on PATH unless it holds a "/") in the
// host directory `directory` (empty: the current one), feeding `input` to its
// standard input when given. While it runs, Ctrl+C and Ctrl+\ reach only the
// child, as with a shell's foreground job. The exit status, 128 + the signal
// number when a signal ended it, or nothing when it could not be started.
std::optional<int> runHostProgram(const std::vector<std::string>& arguments, const std::string& directory,
                                  const std::optional<std::string>& input);

// True when `program` names an executable file, as a path or on PATH.
bool hostProgramExists(const std::string& program);

}  // namespace kt
