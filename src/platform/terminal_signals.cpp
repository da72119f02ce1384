/*
 * Puts the terminal back when a signal ends a full-screen program. Ending signals write the stored
 * bytes, restore the saved modes, remove the marked files and exit with 1, while a hang-up only
 * sets a flag for the program to poll. The handlers take no arguments of their own, so what they
 * need is kept in file-level variables.
 */
#include "platform/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/removed_at_exit.h"

namespace kt {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGQUIT};

int terminal = -1;
termios savedModes;
char restoreBytes[1000];
volatile sig_atomic_t restoreLength = 0;
volatile sig_atomic_t hungUp = 0;
struct sigaction previousEnding[3], previousHangUp;

void endProgram(int) {
  // A write may take only part of the bytes, so the loop goes on from there.
  for (sig_atomic_t done = 0; done < restoreLength;) {
    const ssize_t written = ::write(terminal, restoreBytes + done, static_cast<std::size_t>(restoreLength - done));
    if (written <= 0) break;
    done += static_cast<sig_atomic_t>(written);
  }
  ::tcsetattr(terminal, TCSADRAIN, &savedModes);
  removeMarkedFilesFromSignal();
  ::_exit(1);
}

void noteHangUp(int) { hungUp = 1; }

void install(int signal, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  ::sigemptyset(&action.sa_mask);
  // Holds back the other ending signals while a handler runs, so the restoring is not started
  // twice.
  for (int ending : kEndingSignals) ::sigaddset(&action.sa_mask, ending);
  // No SA_RESTART: a wait for a key wakes up and sees the hang-up.
  ::sigaction(signal, &action, previous);
}

}  // namespace

void installTerminalSignals(int terminalFd, const termios& shellModes) {
  terminal = terminalFd;
  savedModes = shellModes;
  restoreLength = 0;
  hungUp = 0;
  // Installed after the state above is filled in, because a signal may arrive at once.
  for (int i = 0; i < 3; ++i) install(kEndingSignals[i], endProgram, &previousEnding[i]);
  install(SIGHUP, noteHangUp, &previousHangUp);
}

void setTerminalRestoreBytes(std::string_view bytes) {
  // Zero during the copy, so a signal in between does not send half-replaced bytes; anything past
  // 1000 is cut off.
  restoreLength = 0;
  const std::size_t length = std::min(bytes.size(), sizeof restoreBytes);
  std::memcpy(restoreBytes, bytes.data(), length);
  restoreLength = static_cast<sig_atomic_t>(length);
}

void removeTerminalSignals() {
  for (int i = 0; i < 3; ++i) ::sigaction(kEndingSignals[i], &previousEnding[i], nullptr);
  ::sigaction(SIGHUP, &previousHangUp, nullptr);
}

bool hangUpSignalled() { return hungUp != 0; }

}  // namespace kt
