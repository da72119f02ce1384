#pragma once
// Starting another program in a child process, with word of a failed start:
// the child reports the reason through a pipe that a successful exec closes.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace kt {

struct StartedChild {
  pid_t pid = -1;        // -1: no child (fork failed, or no pipe)
  bool started = false;  // false: the program could not be run (a child that did not start has ended with 127)
};

// Forks; the child runs `prepare` (which returns 0, or the errno that stops
// the start: a failed dup2 or chdir), then execs arguments[0] as found on PATH.
// Waits only for the word of the start, not for the program.
StartedChild startChild(const std::vector<std::string>& arguments, const std::function<int()>& prepare);

}  // namespace kt
