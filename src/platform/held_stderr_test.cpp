/*
 * Puts a pseudo-terminal on descriptor 2 and checks at its master side when each note arrives. The
 * terminal must exist before HeldStderr, whose constructor holds nothing unless isatty succeeds.
 * Since shown() drains what it returns, each check covers only the output since the last one.
 */
#include "platform/held_stderr.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace kt {
namespace {

// Standard error on a pseudo-terminal for the test's length.
class StderrOnTerminal {
 public:
  StderrOnTerminal() {
    termios raw{};
    // Without raw mode the terminal would turn "\n" into "\r\n" and the comparisons would fail.
    cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(slave_, STDERR_FILENO);
  }
  ~StderrOnTerminal() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(slave_);
    ::close(master_);
  }
  // What reached the terminal so far.
  std::string shown() {
    std::string text;
    char buffer[256];
    pollfd in{master_, POLLIN, 0};
    // Fifty milliseconds of silence count as the end of the output.
    while (::poll(&in, 1, 50) > 0) {
      const ssize_t got = ::read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  int master_ = -1, slave_ = -1, saved_ = -1;
};

void note(const std::string& text) { ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), ssize_t(text.size())); }

TEST(HeldStderr, NotesWaitForTheScreenToBeGivenBackExceptWhileAnotherProgramRuns) {
  StderrOnTerminal terminal;
  HeldStderr held;
  note("waiting for a lock\n");
  EXPECT_EQ(terminal.shown(), "");
  held.pause();
  note("from the shell\n");
  EXPECT_EQ(terminal.shown(), "from the shell\n");
  held.hold();
  note("a drive-map fault\n");
  EXPECT_EQ(terminal.shown(), "");
  held.release();
  // The held notes arrive in order, without the one already shown during the pause.
  EXPECT_EQ(terminal.shown(), "waiting for a lock\na drive-map fault\n");
  note("after\n");
  EXPECT_EQ(terminal.shown(), "after\n");
}

}  // namespace
}  // namespace kt
