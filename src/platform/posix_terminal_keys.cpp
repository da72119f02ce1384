// Keys of the controlling terminal: /dev/tty in non-canonical mode without
// echo, read without waiting. Signals keep working (Ctrl-C still ends the
// program), and a handler puts the settings back before such a signal ends it.
#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "platform/terminal_keys.h"

namespace kt {

namespace {

// What the signal handler needs, set while a watch is active.
volatile sig_atomic_t watchedTerminal = -1;
struct termios savedSettings;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void restoreTerminalAndEnd(int signalNumber) {
  if (watchedTerminal >= 0) tcsetattr(watchedTerminal, TCSANOW, &savedSettings);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

class PosixKeyWatch : public KeyWatch {
 public:
  explicit PosixKeyWatch(int fd) : fd_(fd) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = restoreTerminalAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &action, &previous_[i]);
  }
  ~PosixKeyWatch() override {
    tcsetattr(fd_, TCSANOW, &savedSettings);
    watchedTerminal = -1;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    close(fd_);
  }

  bool keyPressed() override {
    char keys[32];
    bool pressed = false;
    // An extended key arrives as several bytes: all of them are taken.
    while (read(fd_, keys, sizeof keys) > 0) pressed = true;
    return pressed;
  }

 private:
  int fd_;
  struct sigaction previous_[std::size(kEndingSignals)];
};

class PosixTerminalKeys : public TerminalKeys {
 public:
  std::unique_ptr<KeyWatch> watch() override {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // A program in the background may not change the terminal (and the keys
    // typed there are not for it).
    if (tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &savedSettings) != 0) {
      close(fd);
      return nullptr;
    }
    struct termios raw = savedSettings;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    watchedTerminal = fd;
    auto watch = std::make_unique<PosixKeyWatch>(fd);
    if (tcsetattr(fd, TCSANOW, &raw) != 0) return nullptr;
    return watch;
  }
};

}  // namespace

template <>
TerminalKeys& realService<TerminalKeys>() {
  static PosixTerminalKeys keys;
  return keys;
}

}  // namespace kt
