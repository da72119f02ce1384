#include "platform/posix_program_run.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/posix_child_start.h"

namespace kt {
namespace {

// Directories can pass the X_OK test as well, so the regular-file check keeps them out.
bool isExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Writes all of `data`, or stops quietly when the reader went away.
void writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t written = ::write(fd, data.data() + done, data.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// Ctrl+C, Ctrl+\ and a broken input pipe must not end this program while it
// waits for its child; restored when the wait is over.
class ChildWaitSignals {
 public:
  ChildWaitSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
    ::sigaction(SIGPIPE, &ignore, &pipe_);
  }
  ~ChildWaitSignals() {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
    ::sigaction(SIGPIPE, &pipe_, nullptr);
  }
  // What the child starts with: the dispositions this program had.
  void restoreInChild() const {
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
    ::sigaction(SIGPIPE, &pipe_, nullptr);
  }

 private:
  struct sigaction interrupt_ {}, quit_ {}, pipe_ {};
};

}  // namespace

bool hostProgramExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return isExecutableFile(program);
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    // An empty entry is the current directory. Built in one piece: GCC 12
    // warns (wrongly) about a memcpy when "." is assigned to an empty string.
    const std::string candidate = end > start ? directories.substr(start, end - start) + "/" + program : "./" + program;
    if (isExecutableFile(candidate)) return true;
    start = end + 1;
  }
  return false;
}

std::optional<int> runHostProgram(const std::vector<std::string>& arguments, const std::string& directory,
                                  const std::optional<std::string>& input) {
  if (arguments.empty() || arguments[0].empty()) return std::nullopt;
  int inputPipe[2] = {-1, -1};
  if (input && ::pipe2(inputPipe, O_CLOEXEC) != 0) return std::nullopt;

  ChildWaitSignals signals;
  const StartedChild started = startChild(arguments, [&] {
    signals.restoreInChild();
    if (input && ::dup2(inputPipe[0], STDIN_FILENO) < 0) return errno;
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) return errno;
    return 0;
  });
  if (input) ::close(inputPipe[0]);
  if (started.pid < 0) {
    if (input) ::close(inputPipe[1]);
    return std::nullopt;
  }
  const pid_t child = started.pid;
  if (input) {
    if (started.started) writeAll(inputPipe[1], *input);
    ::close(inputPipe[1]);
  }

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!started.started) return std::nullopt;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace kt
