#pragma once
// The real terminal of the full-screen front end, through ncursesw: shows the
// screen buffer (code page 437 as Unicode, or the terminal's line-drawing
// characters and ASCII outside a UTF-8 locale; the 16 DOS colours, or
// monochrome when the terminal has none or NO_COLOR is set) and turns the
// terminal's keys into DOS keys. While it is open, Ctrl+C, SIGTERM and
// SIGQUIT give the terminal back before they end the program.
#include <termios.h>

#include <memory>
#include <optional>
#include <string>

#include "common/screen/screen_buffer.h"
#include "menu/console.h"
#include "platform/held_stderr.h"
#include "platform/terminal_cell_style.h"
#include "platform/curses_keys.h"

namespace kt {

class CursesTerminal : public Display, public KeySource {
 public:
  // Takes over the terminal on standard input and output. Nothing when either
  // is not a terminal, or when curses cannot drive it: then `whyNot` says why
  // (empty when there is simply no terminal).
  static std::unique_ptr<CursesTerminal> open(std::string& whyNot);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  VideoMode videoMode() const {
    return colours_ == TerminalColours::kNone ? VideoMode::kMonochrome : VideoMode::kColour80;
  }
  // Gives the terminal back as it was before open(); nothing more is shown
  // afterwards. The destructor does it too.
  void close();

  void show(const ScreenBuffer& screen) override;
  void beep() override;
  void suspend() override;
  void resume() override;
  // A terminal smaller than 80 x 25 shows a line asking for a larger one and
  // takes no key but Esc, which ends the front end as Alt+Q does.
  KeyEvent nextKey(int timeoutMilliseconds) override;

 private:
  CursesTerminal() = default;
  void start();
  bool tooSmall() const;
  void showSizeRequest();
  void draw();
  void putCell(int row, int column, Cell cell);
  void placeCursor();
  void writeRaw(std::string_view bytes);
  std::optional<Key> escapeOrAlt();
  void skipUnknownSequence(unsigned introducer);
  bool inputGone();

  void* screen_ = nullptr;  // the curses SCREEN
  termios shellModes_{};
  std::unique_ptr<HeldStderr> heldStderr_;
  bool utf8_ = false;
  TerminalColours colours_ = TerminalColours::kNone;
  CtrlKeyCodes ctrlKeys_;
  std::string cursorShapeCode_;  // the terminal's "set cursor style" string, if any
  std::string cursorShapeReset_;
  std::string enterFullScreen_;

  ScreenBuffer wanted_;  // what show() was last given
  ScreenBuffer drawn_;   // what the terminal shows
  bool drawnValid_ = false;
  bool requestShown_ = false;
  int cursorVisibility_ = -1;
  CursorShape cursorShape_ = CursorShape::kHidden;
  bool cursorShapeSet_ = false;
  std::optional<Key> pending_;
  bool suspended_ = false;
  bool closed_ = false;
};

}  // namespace kt
