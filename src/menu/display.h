#pragma once
// What shows the screen buffer to the sysop: the terminal backend, or nothing
// in tests.
#include "common/screen/screen_buffer.h"

namespace kt {

class Display {
 public:
  virtual ~Display() = default;
  // Brings the terminal up to date with the buffer (only changed cells are sent).
  virtual void show(const ScreenBuffer& screen) = 0;
  virtual void beep() = 0;
  // Gives the terminal to another program (a shell, an editor) in its normal
  // mode, showing the buffer as last drawn with the terminal's cursor at the
  // buffer's cursor; resume takes it back, drawing the whole buffer again.
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

// Shows nothing; counts beeps. For tests and for runs without a terminal.
class NullDisplay : public Display {
 public:
  void show(const ScreenBuffer&) override { ++shows; }
  void beep() override { ++beeps; }
  void suspend() override { ++suspends; }
  void resume() override {}
  int shows = 0, beeps = 0, suspends = 0;
};

}  // namespace kt
