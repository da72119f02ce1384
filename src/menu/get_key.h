#pragma once
// Reading a key in the front end: the running clock in the main screen's
// frame, and the screen saver after four minutes without a key.
#include <optional>

#include "menu/console.h"

namespace kt {

inline constexpr std::uint64_t kScreenSaverDelayMilliseconds = 240'000;

// Waits for a key. While waiting the clock is kept up to date when
// `clockRunning`, and after 240 seconds without a key the screen saver runs
// until a key ends it (that key is discarded). A terminal that is gone ends
// the front end (LeaveFrontEnd with status 1).
Key getKey(Console& console, bool clockRunning);

// A key when one is waiting, without waiting (for a check between printed lines).
std::optional<Key> pendingKey(Console& console);

// Draws the clock into the main screen's frame when the second has changed.
void drawClock(Console& console);

}  // namespace kt
