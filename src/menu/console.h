#pragma once
// Everything the front end's screens share: the screen buffer they draw into,
// the keys, the display, the clock, the video mode, and the help viewer that
// F1 opens anywhere.
#include <functional>
#include <string>

#include "common/screen/screen_buffer.h"
#include "menu/display.h"
#include "menu/front_end_clock.h"
#include "menu/key_source.h"

namespace kt {

enum class VideoMode {
  kColour80,
  kColour40,
  kMonochrome,
  kOther,  // none of the named modes: naming a colour changes nothing
};

// Thrown to leave the front end at once: Alt+Q (status 0) or a terminal that
// hung up (status 1). The front end's entry catches it, clears the screen and
// gives the terminal back.
struct LeaveFrontEnd {
  int status = 0;
};

struct Console {
  Console(KeySource& keySource, Display& shownOn, FrontEndClock& timeSource, VideoMode videoMode)
      : keys(keySource), display(shownOn), clock(timeSource), mode(videoMode) {}

  ScreenBuffer screen;
  KeySource& keys;
  Display& display;
  FrontEndClock& clock;
  VideoMode mode;
  bool colour() const { return mode == VideoMode::kColour80; }

  // F1 in a menu or a field: the help viewer with a topic. Empty: F1 does nothing.
  std::function<void(const std::string& topic)> showHelp;

  // The clock's last drawn second (the clock is redrawn only when it changes).
  bool clockShown = false;
  DateTime clockDrawn;

  void refresh() { display.show(screen); }
};

}  // namespace kt
