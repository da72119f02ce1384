#pragma once
// Runs a piece of a test in a child process whose standard input, output and
// error are a pseudo-terminal of 80 x 25 (its controlling terminal), and
// collects everything the child wrote to it.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "common/program_exit.h"

namespace fixture {

struct TerminalRun {
  int status = -1;     // as runInChild reports it: the body's return, 1 after ProgramExit{1}
  std::string output;  // the bytes the terminal received
};

// `body` returns the child's exit status. `keys` are typed once the child
// starts, or once its output holds `typeAfter`.
inline TerminalRun runOnTerminal(const std::function<int()>& body, const std::string& keys = {},
                                 const std::string& typeAfter = {}) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    int status = 0;
    try {
      status = body();
    } catch (const kt::ProgramExit& exit) {
      status = exit.status;
    }
    std::_Exit(status);
  }
  TerminalRun run;
  if (child < 0) return run;
  bool typed = false;
  auto typeKeys = [&] {
    typed = true;
    if (!keys.empty() && ::write(master, keys.data(), keys.size()) < 0) return;
  };
  if (typeAfter.empty()) typeKeys();
  char buffer[4096];
  while (true) {
    pollfd in{master, POLLIN, 0};
    if (::poll(&in, 1, 10000) <= 0) break;
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the child has closed its side
    run.output.append(buffer, static_cast<std::size_t>(got));
    if (!typed && run.output.find(typeAfter) != std::string::npos) typeKeys();
  }
  ::close(master);
  int status = 0;
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

}  // namespace fixture
