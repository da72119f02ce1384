#pragma once
// The terminal's keys as DOS reports them: a code-page-437 character, or a
// zero byte and the scan code of an extended key.
#include <optional>

#include "menu/key.h"

namespace kt {

// The codes curses gives the terminal's Ctrl+cursor keys, which have no fixed
// numbers: found in the terminal's description when it is opened (0: none).
struct CtrlKeyCodes {
  int home = 0, end = 0, left = 0, right = 0, pageUp = 0, pageDown = 0;
};

// A curses key code (KEY_UP, KEY_F(1), ...); nothing for a key DOS has no code
// for.
std::optional<Key> dosKeyOfCode(int code, const CtrlKeyCodes& ctrlKeys);

// A typed character (a Unicode code point); nothing when code page 437 lacks
// it. Both Backspace codes (Ctrl+H and DEL) are Backspace.
std::optional<Key> dosKeyOfCharacter(char32_t character);

// The character that followed ESC at once: Alt and a letter; nothing for any
// other character.
std::optional<Key> altKeyOf(char32_t character);

}  // namespace kt
