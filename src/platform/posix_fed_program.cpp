// A fed program through a pipe of one page whose writing end does not block:
// a write that finds the pipe full takes nothing, and poll() waits for room.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fed_program.h"
#include "platform/posix_child_start.h"

namespace kt {

namespace {

constexpr int kPipeBytes = 4096;

// A program that stops reading must not end this one (SIGPIPE) while it is fed.
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipeIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

class PosixFedProgram : public FedProgram {
 public:
  PosixFedProgram(pid_t child, int input) : child_(child), input_(input) {}
  ~PosixFedProgram() override { finish(); }

  std::size_t feed(std::string_view bytes, int timeoutMilliseconds) override {
    if (input_ < 0 || bytes.empty()) return 0;
    pollfd room{input_, POLLOUT, 0};
    int ready;
    do {
      ready = ::poll(&room, 1, timeoutMilliseconds);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return 0;
    ssize_t written;
    do {
      written = ::write(input_, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written >= 0) return static_cast<std::size_t>(written);
    if (errno != EAGAIN) closeInput();  // EPIPE: the reader is gone
    return 0;
  }

  bool stoppedReading() const override { return input_ < 0; }

  int finish() override {
    closeInput();
    if (child_ > 0) {
      int status = 0;
      while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
      }
      child_ = 0;
      status_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    return status_;
  }

 private:
  void closeInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  BrokenPipeIgnored brokenPipe_;
  pid_t child_;
  int input_;
  int status_ = 0;
};

class PosixProgramFeeds : public ProgramFeeds {
 public:
  std::unique_ptr<FedProgram> start(const std::vector<std::string>& arguments) override {
    if (arguments.empty() || arguments[0].empty()) return nullptr;
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return nullptr;
    // Smaller is not possible; a pipe that stays larger only holds more.
    ::fcntl(input[1], F_SETPIPE_SZ, kPipeBytes);
    ::fcntl(input[1], F_SETFL, ::fcntl(input[1], F_GETFL) | O_NONBLOCK);

    const StartedChild child = startChild(arguments, [&] {
      return ::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0 ? errno : 0;
    });
    ::close(input[0]);
    if (child.pid < 0) {
      ::close(input[1]);
      return nullptr;
    }
    auto program = std::make_unique<PosixFedProgram>(child.pid, input[1]);
    if (!child.started) return nullptr;  // the child is waited for as the program goes
    return program;
  }
};

}  // namespace

template <>
ProgramFeeds& realService<ProgramFeeds>() {
  static PosixProgramFeeds feeds;
  return feeds;
}

}  // namespace kt
