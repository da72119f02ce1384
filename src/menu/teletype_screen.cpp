/*
 * Turns output bytes into cells of the console's screen buffer, acting on carriage return, line
 * feed, bell, backspace and tab and storing other bytes as characters. Redraws are spaced out by
 * the clock, so the end of a burst may be in the buffer but not yet on the display. The scope
 * object flushes that remainder after it has put the previous screen back.
 */
#include "menu/teletype_screen.h"

namespace kt {

namespace {
// The screen is brought up to date at most this often while text pours in.
constexpr std::uint64_t kRefreshMilliseconds = 30;
}  // namespace

void TeletypeScreen::newLine() {
  ScreenBuffer& screen = console_.screen;
  if (screen.cursorRow() < kScreenRows) {
    screen.setCursor(screen.cursorRow() + 1, 1);
    return;
  }
  // Rows go from top to bottom, so each one is read before it is overwritten.
  for (int row = 1; row < kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) screen.put(row, column, screen.cell(row + 1, column));
  screen.fill(kScreenRows, 1, kScreenRows, kScreenColumns, {' ', screen.currentAttribute()});
  screen.setCursor(kScreenRows, 1);
}

void TeletypeScreen::show(std::string_view text) {
  ScreenBuffer& screen = console_.screen;
  for (char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (byte) {
      case '\r': screen.setCursor(screen.cursorRow(), 1); break;
      case '\n': {
        // newLine() goes to column 1, but a bare line feed keeps the column.
        const int column = screen.cursorColumn();
        newLine();
        screen.setCursor(screen.cursorRow(), column);
        break;
      }
      case '\a': console_.display.beep(); break;
      case '\b':
        if (screen.cursorColumn() > 1) screen.setCursor(screen.cursorRow(), screen.cursorColumn() - 1);
        break;
      case '\t': {
        // Stops are 9, 17, 25 and so on: column 4 gives 3 / 8 * 8 + 9 = 9, and column 80 gives 81,
        // held at 80.
        int column = (screen.cursorColumn() - 1) / 8 * 8 + 9;
        if (column > kScreenColumns) column = kScreenColumns;
        screen.setCursor(screen.cursorRow(), column);
        break;
      }
      default:
        // The wrap waits for the next character, so a full row followed by "\r\n" leaves no empty
        // row behind it.
        if (screen.cursorColumn() > kScreenColumns) newLine();
        screen.put(screen.cursorRow(), screen.cursorColumn(), byte, screen.currentAttribute());
        screen.setCursor(screen.cursorRow(), screen.cursorColumn() + 1);
    }
  }
  const std::uint64_t now = console_.clock.milliseconds();
  if (now - lastRefresh_ >= kRefreshMilliseconds) {
    lastRefresh_ = now;
    console_.refresh();
  }
}

void TeletypeScreen::flush() {
  lastRefresh_ = console_.clock.milliseconds();
  console_.refresh();
}

ScopedTeletype::ScopedTeletype(Console& console) : teletype_(console), previous_(outputChannel().screen) {
  outputChannel().screen = &teletype_;
}

ScopedTeletype::~ScopedTeletype() {
  outputChannel().screen = previous_;
  teletype_.flush();
}

}  // namespace kt
