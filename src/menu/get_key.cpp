/*
 * Turns timed reads of console.keys into single keys. A wait is cut into slices of at most a
 * second, so that between them the clock can be redrawn and the idle time measured. A hang-up
 * becomes a LeaveFrontEnd exception on every path, the saver's included.
 */
#include "menu/get_key.h"

#include <string>

#include "common/format.h"
#include "common/screen/screen_primitives.h"
#include "menu/colours.h"

namespace kt {

namespace {

constexpr std::string_view kSaverText = " Press any key ...";
constexpr int kSaverLastColumn = 60;

// Gives 1 to 1000 and never 0, which would make the wait a mere poll: 250 ms into a second leaves
// 750.
int millisecondsToNextSecond(Console& console) {
  return 1000 - static_cast<int>(console.clock.milliseconds() % 1000);
}

Key keyOrLeave(const KeyEvent& event) {
  if (event.kind == KeyEvent::kHangUp) throw LeaveFrontEnd{1};
  return event.key;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Saves the screen, moves the text one column a second across the rows, and
// puts the screen back at the first key, which is thrown away.
void runScreenSaver(Console& console) {
  const ScreenBuffer saved = console.screen;  // its cursor too
  console.screen.clear(kWhiteOnBlack);
  console.screen.setCursorShape(CursorShape::kHidden);
  int row = 1, column = 1;
  while (true) {
    console.screen.write(row, column, kSaverText, kWhiteOnBlack);
    console.refresh();
    KeyEvent event = console.keys.nextKey(1000);
    if (event.kind != KeyEvent::kTimeout) {
      // Called only for its exception on a hang-up; the key it returns is dropped.
      keyOrLeave(event);
      break;
    }
    if (++column > kSaverLastColumn) {
      // The text last stood in columns 60-77 and begins with a blank, so erasing from column 61 is
      // enough.
      console.screen.write(row, kSaverLastColumn + 1, std::string(kSaverText.size(), ' '), kWhiteOnBlack);
      column = 1;
      row = row == kScreenRows ? 1 : row + 1;
    }
  }
  console.screen = saved;
  console.refresh();
}

}  // namespace

void drawClock(Console& console) {
  DateTime now = console.clock.now();
  if (console.clockShown && now == console.clockDrawn) return;
  console.clockShown = true;
  console.clockDrawn = now;
  const std::uint8_t attribute = namedColour(console.mode, "NORMAL INFO").value_or(kWhiteOnBlack);
  console.screen.write(2, 67, rightAligned(formatDate(now, "dddd"), 12), attribute);
  console.screen.write(3, 67, rightAligned(formatDate(now, "d mmm yyyy"), 12), attribute);
  // The blanks wipe what a longer time left behind, as when 12:59:59 pm becomes 1:00:00 pm.
  console.screen.write(2, 3, formatDate(now, "h:mm:ss am/pm") + "   ", attribute);
}

Key getKey(Console& console, bool clockRunning) {
  std::uint64_t waitingSince = console.clock.milliseconds();
  while (true) {
    if (clockRunning) drawClock(console);
    console.refresh();
    KeyEvent event = console.keys.nextKey(millisecondsToNextSecond(console));
    if (event.kind != KeyEvent::kTimeout) return keyOrLeave(event);
    if (console.clock.milliseconds() - waitingSince >= kScreenSaverDelayMilliseconds) {
      runScreenSaver(console);
      // Without a new start the next timeout would bring the saver straight back.
      waitingSince = console.clock.milliseconds();
    }
  }
}

std::optional<Key> pendingKey(Console& console) {
  KeyEvent event = console.keys.nextKey(0);
  if (event.kind == KeyEvent::kTimeout) return std::nullopt;
  return keyOrLeave(event);
}

}  // namespace kt
