/*
 * Turns what curses reports into DOS keys, with one function for each kind of input: key codes,
 * typed characters, and characters that came right after ESC. They keep no state; the codes that
 * differ between terminals are passed in.
 */
#include "platform/curses_keys.h"

#include <ncursesw/curses.h>

#include "common/code_page_437.h"

namespace kt {

namespace {

// F11 and F12 have values of their own because they do not follow on from F10, while Shift+F1 to
// Shift+F10 count up from kShiftF1: KEY_F(15) gives 84 + 2 = 86.
constexpr std::uint8_t kF11 = 133, kF12 = 134, kShiftF1 = 84;
constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlPgDn = 118, kCtrlPgUp = 132;

}  // namespace

std::optional<Key> dosKeyOfCode(int code, const CtrlKeyCodes& ctrlKeys) {
  switch (code) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1: return keys::kHome;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1: return keys::kEnd;
    case KEY_PPAGE:
    case KEY_A3: return keys::kPgUp;
    case KEY_NPAGE:
    case KEY_C3: return keys::kPgDn;
    case KEY_IC: return keys::kInsert;
    case KEY_DC: return keys::kDelete;
    case KEY_BTAB: return keys::kShiftTab;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_ENTER: return keys::kEnter;
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) return Key::extended(static_cast<std::uint8_t>(keys::kF1.scan + code - KEY_F(1)));
  if (code == KEY_F(11)) return Key::extended(kF11);
  if (code == KEY_F(12)) return Key::extended(kF12);
  // Most terminals send Shift+F1 to Shift+F10 as F13 to F22.
  if (code >= KEY_F(13) && code <= KEY_F(22)) return Key::extended(static_cast<std::uint8_t>(kShiftF1 + code - KEY_F(13)));
  // A Ctrl key the terminal lacks is 0 in ctrlKeys, so a code of 0 has to leave here or it would
  // match the first one lacking.
  if (code <= 0) return std::nullopt;
  if (code == ctrlKeys.home) return keys::kCtrlHome;
  if (code == ctrlKeys.end) return keys::kCtrlEnd;
  if (code == ctrlKeys.left) return Key::extended(kCtrlLeft);
  if (code == ctrlKeys.right) return Key::extended(kCtrlRight);
  if (code == ctrlKeys.pageUp) return Key::extended(kCtrlPgUp);
  if (code == ctrlKeys.pageDown) return Key::extended(kCtrlPgDn);
  return std::nullopt;
}

std::optional<Key> dosKeyOfCharacter(char32_t character) {
  // Has to precede the test against 0x80, which would pass DEL on as a plain character.
  if (character == 0x7F || character == '\b') return keys::kBackspace;
  if (character == 0) return std::nullopt;  // a zero byte would read as an extended key
  if (character < 0x80) return Key::of(static_cast<char>(character));
  const char byte = cp437ByteOf(character);
  // A typed question mark has already returned above, so here '?' means that the code page lacks
  // the character.
  if (byte == '?') return std::nullopt;
  return Key::of(byte);
}

std::optional<Key> altKeyOf(char32_t character) {
  // Without this limit the cast could cut a larger code point down to a letter: U+0141 would
  // become 'A'.
  if (character >= 0x80) return std::nullopt;
  const Key alt = keys::alt(static_cast<char>(character));
  if (alt == Key{}) return std::nullopt;
  return alt;
}

}  // namespace kt
