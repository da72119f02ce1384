#pragma once
// Notes written to standard error while the full screen is up (a lock being
// waited for, a drive-map fault) would land in the middle of the screen, where
// curses does not know them: while held, they go to a file of their own
// instead, and reach the terminal when the screen is given back.
namespace kt {

class HeldStderr {
 public:
  // Holds nothing when standard error is not a terminal (it goes where the
  // sysop sent it).
  HeldStderr();
  ~HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;

  // Standard error goes to the terminal again (another program runs on it)...
  void pause();
  // ... and is held again afterwards.
  void hold();
  // Standard error is the terminal again, with what was held written to it.
  void release();

 private:
  int terminal_ = -1;  // the original standard error
  int held_ = -1;      // the file the notes go to meanwhile
};

}  // namespace kt
