/*
 * Tests the key watch on a pseudo-terminal, with the watch itself running in a child process,
 * because a session and its controlling terminal belong to the process and one test ends it by a
 * signal. The child leaves with a different code for each failed step, so the status seen by the
 * parent tells where it stopped.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal_keys.h"
#include "support/killed_run.h"

namespace kt {
namespace {

// A pseudo-terminal: the test types on its master side; a child process
// takes the other side as its controlling terminal.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // The name is filled in only after the grant and the unlock succeed, so an empty name means
    // not ready.
    if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) slaveName_ = ptsname(master_);
  }
  ~PseudoTerminal() {
    if (master_ >= 0) close(master_);
  }
  bool ready() const { return !slaveName_.empty(); }
  void type(const char* keys) const { ASSERT_GT(write(master_, keys, std::char_traits<char>::length(keys)), 0); }
  // Called in the child: a new session whose controlling terminal is the slave side.
  int becomeControllingTerminal() const {
    // Only a session leader without a controlling terminal can take one, so the new session comes
    // first. Its process group is then in the foreground, which watch() requires.
    setsid();
    const int fd = open(slaveName_.c_str(), O_RDWR);
    if (fd >= 0) ioctl(fd, TIOCSCTTY, 0);
    return fd;
  }
  // Opens the slave side afresh, since the parent holds only the master; O_NOCTTY keeps it from
  // becoming the parent's own terminal.
  bool canonical() const {
    const int fd = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    struct termios settings;
    const bool result = fd >= 0 && tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ICANON) != 0;
    if (fd >= 0) close(fd);
    return result;
  }

 private:
  int master_ = -1;
  std::string slaveName_;
};

bool canonical(int fd) {
  struct termios settings;
  return tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ICANON) != 0 && (settings.c_lflag & ECHO) != 0;
}

TEST(PosixTerminalKeys, TakesAKeyWithoutEnterAndGivesTheTerminalItsSettingsBack) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ready());
  const int status = fixture::runInChild([&] {
    const int fd = terminal.becomeControllingTerminal();
    if (fd < 0 || !canonical(fd)) std::_Exit(2);
    {
      std::unique_ptr<KeyWatch> watch = realService<TerminalKeys>().watch();
      if (!watch) std::_Exit(3);
      if (canonical(fd)) std::_Exit(4);
      if (watch->keyPressed()) std::_Exit(5);
      terminal.type("\x1b[A");  // an arrow key: three bytes, one key
      // keyPressed() does not wait, so the bytes get 100 ms to reach the slave side.
      usleep(100000);
      if (!watch->keyPressed()) std::_Exit(6);
      // The first call took all three bytes; one left behind would count as a second key here.
      if (watch->keyPressed()) std::_Exit(7);
    }
    if (!canonical(fd)) std::_Exit(8);
  });
  EXPECT_EQ(status, 0);
}

TEST(PosixTerminalKeys, ASignalThatEndsTheProgramLeavesTheTerminalAsItWas) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ready());
  const int status = fixture::runInChild([&] {
    terminal.becomeControllingTerminal();
    std::unique_ptr<KeyWatch> watch = realService<TerminalKeys>().watch();
    if (!watch) std::_Exit(3);
    // The watch is still alive and its destructor never runs, so only the signal handler can
    // restore the settings.
    raise(SIGTERM);
    std::_Exit(4);
  });
  EXPECT_EQ(status, -1);  // ended by the signal
  EXPECT_TRUE(terminal.canonical());
}

TEST(PosixTerminalKeys, WithoutAControllingTerminalThereIsNoWatch) {
  const int status = fixture::runInChild([] {
    // The new session has no terminal, so /dev/tty cannot be opened.
    setsid();
    if (realService<TerminalKeys>().watch()) std::_Exit(2);
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace kt
