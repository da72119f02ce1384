#pragma once
// The signals of a full-screen session. Ctrl+C (SIGINT), SIGTERM and SIGQUIT
// give the terminal back as it was (its saved modes and the bytes that leave
// full-screen mode), remove the files marked for removal at exit, and end the
// program with status 1. A hang-up (SIGHUP) is only noted: the program ends
// as it does when the terminal's input ends, at the next key it waits for,
// so that a command that is running finishes its files first.
#include <termios.h>

#include <string_view>

namespace kt {

void installTerminalSignals(int terminalFd, const termios& shellModes);
// The bytes written to the terminal when a signal ends the program (at most
// 1,000; more are cut).
void setTerminalRestoreBytes(std::string_view bytes);
void removeTerminalSignals();

// True once SIGHUP has arrived.
bool hangUpSignalled();

}  // namespace kt
