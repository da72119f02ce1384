#pragma once
// Whether a command of this run refused its work, for the exit status: cron
// and monitoring see a refused night. A command refuses with its own message
// (help shown for missing or bad arguments, a file not found, an unknown
// command or option, a redirect that could not be made) and then calls
// noteRefusal(); the run goes on (a script's next line runs) and ends with
// status 2. Finding nothing to do is work done, no refusal.
namespace kt {

namespace exit_status {
inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;   // start-up failed or the error trap ended the program
inline constexpr int kRefused = 2;  // a command or option was refused
}  // namespace exit_status

void noteRefusal();

// kRefused when a command refused since the start of the run, else kDone.
int refusalStatus();

// For a new run in the same process (tests).
void clearRefusals();

}  // namespace kt
