#pragma once
// The screen form of an output text: each CR LF pair (or lone CR) becomes one
// line break "\n". Every other byte is shown as a DOS screen shows it: with a
// UTF-8 locale as its code-page-437 character (control bytes as their glyphs,
// so that no escape sequence from BBS data reaches the terminal), in any other
// locale as an ASCII stand-in ("-" for "─", "+" for corners, "e" for "é", "?"
// for a control byte or a character with no stand-in).
#include <string>
#include <string_view>

namespace kt {

std::string toScreenText(std::string_view text, bool utf8);

// The ASCII stand-in of one byte outside a UTF-8 locale (one to three characters).
std::string_view asciiStandIn(unsigned char byte);

}  // namespace kt
