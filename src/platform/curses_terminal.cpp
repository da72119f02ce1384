/*
 * Drives a real terminal through curses: it paints a DOS-style screen buffer and reads keys back
 * as DOS keys. open() prepares the terminal and calls start(); after that show() keeps the buffer
 * it was given in wanted_ and draws only the cells that differ from drawn_, the copy of what the
 * terminal shows. Whatever disturbs the terminal's content (a resize, the size request, another
 * program) clears drawnValid_, so that the next draw is a full one. suspend() and resume() bracket
 * another program's use of the terminal, and close() ends it all once.
 */
#include "platform/curses_terminal.h"

// Must come before the curses header, which then declares the wide-character calls used below,
// such as wget_wch and setcchar.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "common/code_page_437.h"
#include "common/screen_text.h"
#include "platform/env.h"
#include "platform/narrow_glyph.h"
#include "platform/terminal_signals.h"

namespace kt {

namespace {

// Long enough for the bytes of one key, short enough that Esc answers at once.
constexpr int kEscapeDelayMilliseconds = 25;

// Ss (set cursor style): steady-blinking underline and block, as DOS shows them.
constexpr int kBlinkingBlock = 1, kBlinkingUnderline = 3;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; both become an empty string here.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// Looks up which code curses gave the key's byte sequence. The result 0 means that the terminal
// has no such key, or that key_defined found no single code for the sequence.
int keyCodeOf(const char* name) {
  const std::string sequence = capability(name);
  if (sequence.empty()) return 0;
  const int code = key_defined(sequence.c_str());
  return code > 0 ? code : 0;
}

bool noColourWanted() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

// start_color() has to run before COLORS and COLOR_PAIRS are read, because it sets them. A
// terminal with too few colours or pairs falls from sixteen to eight and then to none.
TerminalColours coloursOfTerminal() {
  if (noColourWanted() || !has_colors() || start_color() != OK) return TerminalColours::kNone;
  TerminalColours colours = TerminalColours::kNone;
  if (COLORS >= 16 && COLOR_PAIRS >= colourPairsNeeded(TerminalColours::kSixteen))
    colours = TerminalColours::kSixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= colourPairsNeeded(TerminalColours::kEight))
    colours = TerminalColours::kEight;
  if (colours == TerminalColours::kNone) return colours;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  // Pair 0 is the default pair, set by assume_default_colors above, so init_pair starts at 1.
  for (int pair = 1; pair < colourPairsNeeded(colours); ++pair) {
    const TerminalPairColours c = pairColours(pair, colours);
    init_pair(static_cast<short>(pair), static_cast<short>(c.foreground), static_cast<short>(c.background));
  }
  return colours;
}

std::uint64_t milliseconds() { return env().monotonicMilliseconds(); }

}  // namespace

// The order counts: the shell's modes are saved before newterm changes them, and capabilities can
// be asked for only once newterm has loaded the terminal's description.
std::unique_ptr<CursesTerminal> CursesTerminal::open(std::string& whyNot) {
  whyNot.clear();
  if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1) return nullptr;
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') {
    whyNot = "the terminal's type is not known (TERM is not set)";
    return nullptr;
  }
  std::unique_ptr<CursesTerminal> terminal(new CursesTerminal);
  terminal->utf8_ = env().localeIsUtf8();  // also puts the locale in place, which curses needs
  ::tcgetattr(STDIN_FILENO, &terminal->shellModes_);
  // Before curses starts, so that it leaves these signals to us.
  installTerminalSignals(STDOUT_FILENO, terminal->shellModes_);
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen != nullptr && capability("cup").empty()) {
    // A terminal that cannot place the cursor (TERM=dumb) cannot show a screen.
    endwin();
    delscreen(screen);
    screen = nullptr;
  }
  if (screen == nullptr) {
    // Keeps the destructor's close() from touching a screen and a heldStderr_ that do not exist
    // yet.
    terminal->closed_ = true;
    removeTerminalSignals();
    whyNot = std::string("curses cannot drive a terminal of type \"") + type + "\"";
    return nullptr;
  }
  terminal->screen_ = screen;
  terminal->heldStderr_ = std::make_unique<HeldStderr>();
  terminal->start();
  return terminal;
}

// Sets the input modes first, then gathers what the terminal can do. nonl() lets Enter arrive as
// '\r', and keypad() makes curses combine a key's sequence into one code.
void CursesTerminal::start() {
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Curses reads ESCDELAY itself, so a value from the environment is kept.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kEscapeDelayMilliseconds);
  colours_ = coloursOfTerminal();
  // The names follow the field order of CtrlKeyCodes: home, end, left, right, page up, page down.
  ctrlKeys_ = {keyCodeOf("kHOM5"), keyCodeOf("kEND5"), keyCodeOf("kLFT5"),
               keyCodeOf("kRIT5"), keyCodeOf("kPRV5"), keyCodeOf("kNXT5")};
  cursorShapeCode_ = capability("Ss");
  cursorShapeReset_ = capability("Se");
  enterFullScreen_ = capability("smcup");
  // Composed once, ahead of any signal. Leaving the full screen (rmcup) comes last, after
  // attributes, cursor and keypad are back to normal.
  setTerminalRestoreBytes(capability("sgr0") + capability("cnorm") + cursorShapeReset_ + capability("rmkx") +
                          capability("rmcup"));
  werase(stdscr);
}

CursesTerminal::~CursesTerminal() { close(); }

// May be called again, as the destructor does after an explicit close(). While suspended, the
// cursor's shape has already been reset by suspend(). The signal handling is removed only after
// the shell's modes are back.
void CursesTerminal::close() {
  if (closed_) return;
  closed_ = true;
  if (!suspended_ && !cursorShapeReset_.empty()) putp(cursorShapeReset_.c_str());
  endwin();
  delscreen(static_cast<SCREEN*>(screen_));
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
  removeTerminalSignals();
  heldStderr_->release();
}

// Exactly 80 x 25 is enough; a window of 80 x 24 is too small.
bool CursesTerminal::tooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void CursesTerminal::showSizeRequest() {
  const std::string request = "Please enlarge the window to 80 x 25 (now " + std::to_string(COLS) + " x " +
                              std::to_string(LINES) + ") or press Esc.";
  werase(stdscr);
  // The limit of COLS characters cuts the text at the right edge, where it would otherwise wrap.
  mvwaddnstr(stdscr, 0, 0, request.c_str(), COLS);
  curs_set(0);
  cursorVisibility_ = 0;
  wrefresh(stdscr);
  // The terminal no longer shows drawn_, so the next draw() has to put every cell.
  drawnValid_ = false;
  requestShown_ = true;
}

void CursesTerminal::show(const ScreenBuffer& screen) {
  // Kept even when nothing can be drawn now, because resume() and a resize repaint from it.
  wanted_ = screen;
  if (closed_ || suspended_) return;
  if (tooSmall()) {
    showSizeRequest();
    return;
  }
  if (requestShown_) {
    // Erases the whole window, since draw() writes only the 80 x 25 cells.
    werase(stdscr);
    requestShown_ = false;
  }
  draw();
}

void CursesTerminal::draw() {
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = wanted_.cell(row, column);
      if (!drawnValid_ || drawn_.cell(row, column) != cell) putCell(row, column, cell);
    }
  drawn_ = wanted_;
  drawnValid_ = true;
  // Comes after the cells, because writing them moves the curses cursor.
  placeCursor();
  wrefresh(stdscr);
}

// Rows and columns count from 1 in the buffer and from 0 in curses. In a UTF-8 locale the cell
// goes out as one wide character, otherwise as a line-drawing or plain character.
void CursesTerminal::putCell(int row, int column, Cell cell) {
  const TerminalCellStyle style = cellStyle(cell.attribute, colours_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(cp437Glyph(cell.character)), 0};
    cchar_t shown;
    setcchar(&shown, text, attributes, static_cast<short>(style.pair), nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &shown);
  } else {
    const NarrowGlyph glyph = narrowGlyph(cell.character);
    // Going through unsigned char keeps a negative char from spreading its sign into the attribute
    // bits of the chtype.
    const chtype character =
        glyph.lineDrawing ? NCURSES_ACS(glyph.character) : static_cast<chtype>(static_cast<unsigned char>(glyph.character));
    mvwaddch(stdscr, row - 1, column - 1, character | attributes | COLOR_PAIR(style.pair));
  }
}

// cursorVisibility_ and cursorShape_ remember what was last sent, so an unchanged cursor costs no
// output. A visibility of -1 means unknown and forces curs_set.
void CursesTerminal::placeCursor() {
  const CursorShape shape = wanted_.cursorShape();
  const int row = wanted_.cursorRow(), column = wanted_.cursorColumn();
  if (shape == CursorShape::kHidden || !ScreenBuffer::onScreen(row, column)) {
    leaveok(stdscr, TRUE);
    if (cursorVisibility_ != 0 && curs_set(0) != ERR) cursorVisibility_ = 0;
    return;
  }
  leaveok(stdscr, FALSE);
  wmove(stdscr, row - 1, column - 1);
  int visibility = shape == CursorShape::kBlock ? 2 : 1;
  if (!cursorShapeCode_.empty()) {
    // With a style string the shape comes from that string, so the visibility stays normal;
    // without one, "very visible" (2) stands for the block.
    visibility = 1;
    if (!cursorShapeSet_ || cursorShape_ != shape) {
      putp(tiparm(cursorShapeCode_.c_str(), shape == CursorShape::kBlock ? kBlinkingBlock : kBlinkingUnderline));
      cursorShape_ = shape;
      cursorShapeSet_ = true;
    }
  }
  if (cursorVisibility_ == visibility) return;
  // A terminal without the very visible cursor gets the normal one. The 2 is still recorded, so
  // that the attempt is not repeated at each draw.
  if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
  cursorVisibility_ = visibility;
}

void CursesTerminal::beep() {
  if (!closed_ && !suspended_) ::beep();
}

// Bypasses curses and its buffer, and goes on after a partial write until all bytes are out or
// write() reports no progress.
void CursesTerminal::writeRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The other program starts on the screen as the buffer shows it (the shell
// escape's line, a utility's cleared screen, the printing box), the cursor
// where the buffer has it, the terminal in its normal modes.
void CursesTerminal::suspend() {
  if (closed_ || suspended_) return;
  suspended_ = true;
  if (!tooSmall()) {
    // The buffer's cursor may lie off the screen, so it is brought to the nearest cell.
    const int row = std::clamp(wanted_.cursorRow(), 1, kScreenRows);
    const int column = std::clamp(wanted_.cursorColumn(), 1, kScreenColumns);
    leaveok(stdscr, FALSE);
    wmove(stdscr, row - 1, column - 1);
  }
  curs_set(1);
  // Sends what curses still holds before the raw bytes below, which do not pass through it.
  wrefresh(stdscr);
  writeRaw(capability("sgr0") + cursorShapeReset_ + capability("rmkx"));
  // Saves the modes that reset_prog_mode() brings back in resume(), so it has to precede
  // reset_shell_mode().
  def_prog_mode();
  reset_shell_mode();
  heldStderr_->pause();
}

void CursesTerminal::resume() {
  if (closed_ || !suspended_) return;
  // Cleared first, because show() at the end draws nothing while it is set.
  suspended_ = false;
  heldStderr_->hold();
  reset_prog_mode();
  // An editor may have left the full screen on its way out: back into it.
  writeRaw(enterFullScreen_ + capability("smkx"));
  // The other program wrote on the screen without curses knowing, so nothing curses or this class
  // remembers of it holds: the screen is repainted in full and the cursor's state sent anew.
  clearok(curscr, TRUE);
  drawnValid_ = false;
  requestShown_ = false;
  cursorVisibility_ = -1;
  cursorShapeSet_ = false;
  show(wanted_);
}

// A hang-up shows as a poll flag, or as input that is readable with zero bytes waiting, which is
// end of file. A failed poll, as when a signal interrupts it, does not count as gone.
bool CursesTerminal::inputGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) < 0) return false;
  if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  int waiting = 0;
  return (input.revents & POLLIN) != 0 && ::ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
}

// The rest of a key's sequence that the terminal's description does not name
// (one of a newer terminal, say): taken whole and ignored, so that it does not act as
// Esc followed by letters.
void CursesTerminal::skipUnknownSequence(unsigned introducer) {
  wtimeout(stdscr, 0);
  wint_t next = 0;
  // After Esc O a single character completes the sequence. After Esc [ it runs to a final byte
  // from 0x40 to 0x7E: in Esc [99~ both digits (0x39) are passed over and '~' (0x7E) ends it.
  if (introducer == 'O') {
    wget_wch(stdscr, &next);
    return;
  }
  while (wget_wch(stdscr, &next) == OK && !(next >= 0x40 && next <= 0x7E)) {
  }
}

std::optional<Key> CursesTerminal::escapeOrAlt() {
  // A character that came with the Esc (within the escape delay) makes an Alt key.
  wtimeout(stdscr, 0);
  wint_t next = 0;
  const int kind = wget_wch(stdscr, &next);
  if (kind == OK && (next == '[' || next == 'O')) {
    skipUnknownSequence(next);
    return std::nullopt;
  }
  if (kind == OK) {
    // A character that makes no Alt key is a key of its own: Esc is returned now and the character
    // waits in pending_ for the next nextKey().
    if (std::optional<Key> alt = altKeyOf(next)) return alt;
    pending_ = next == 27 ? std::optional<Key>(keys::kEsc) : dosKeyOfCharacter(next);
  } else if (kind == KEY_CODE_YES && next != KEY_RESIZE) {
    pending_ = dosKeyOfCode(static_cast<int>(next), ctrlKeys_);
  }
  return keys::kEsc;
}

// A negative timeout waits without limit, and an empty event means that the time ran out. Resizes
// and input that is no key do not end the call.
KeyEvent CursesTerminal::nextKey(int timeoutMilliseconds) {
  if (closed_) return {KeyEvent::kHangUp, {}};
  if (pending_ && !tooSmall()) {
    const Key key = *pending_;
    pending_.reset();
    return {KeyEvent::kKey, key};
  }
  const std::uint64_t start = milliseconds();
  while (true) {
    if (hangUpSignalled()) return {KeyEvent::kHangUp, {}};
    const std::uint64_t waited = milliseconds() - start;
    int wait = -1;
    // Only the rest of the time is waited for: with a timeout of 5000 and 1200 already gone, 3800.
    // Once it has run out, a wait of 0 still picks up input that is there.
    if (timeoutMilliseconds >= 0)
      wait = waited >= static_cast<std::uint64_t>(timeoutMilliseconds) ? 0
                                                                       : timeoutMilliseconds - static_cast<int>(waited);
    wtimeout(stdscr, wait);
    wint_t typed = 0;
    const int kind = wget_wch(stdscr, &typed);
    if (kind == ERR) {
      // ERR stands for a timeout, an interrupting signal and a lost terminal alike, so the lost
      // terminal is ruled out first.
      if (hangUpSignalled() || inputGone()) return {KeyEvent::kHangUp, {}};
      if (timeoutMilliseconds >= 0 && milliseconds() - start >= static_cast<std::uint64_t>(timeoutMilliseconds))
        return {};
      continue;  // a signal woke the wait early
    }
    std::optional<Key> key;
    if (kind == KEY_CODE_YES) {
      if (typed == KEY_RESIZE) {
        // The window's new size may change whether the buffer fits, so show() decides again
        // between the screen and the size request.
        clearok(curscr, TRUE);
        drawnValid_ = false;
        show(wanted_);
        continue;
      }
      key = dosKeyOfCode(static_cast<int>(typed), ctrlKeys_);
    } else if (typed == 27) {
      key = escapeOrAlt();
    } else {
      key = dosKeyOfCharacter(typed);
    }
    if (!key) continue;
    if (tooSmall()) {
      // Drops a character that escapeOrAlt() may have set aside, so that it does not act once the
      // window is large enough.
      pending_.reset();
      if (*key == keys::kEsc) throw LeaveFrontEnd{0};
      continue;
    }
    return {KeyEvent::kKey, *key};
  }
}

}  // namespace kt
