#pragma once
// Runs a piece of a test in a child process, so that FaultInjectingEnv::killAt
// (or powerCutAt, which first leaves the files as a power failure would)
// can end it as a kill would (no destructors, no handlers) while the test goes
// on to look at the files the child left.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "common/program_exit.h"
#include "platform/dos_error.h"

namespace fixture {

// The child's exit status: 0 when `body` returned, 1 when it ended the
// program (ProgramExit) or threw a DosError, FaultInjectingEnv::kKilledStatus
// when it was killed; -1 when it died by a signal.
inline int runInChild(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    int status = 0;
    try {
      body();
    } catch (const kt::ProgramExit& exit) {
      status = exit.status == 0 ? 0 : 1;
    } catch (const kt::DosError&) {
      status = 1;
    }
    std::_Exit(status);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace fixture
