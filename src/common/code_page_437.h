#pragma once
// Code page 437, the character set of the BBS's texts: the character a DOS
// screen shows for each byte, and the way back from typed Unicode text.
#include <string>
#include <string_view>

namespace kt {

// The Unicode character a DOS screen shows for `byte`: the printable set for
// 32..126 and 128..255, the glyphs of the control bytes 1..31 and 127 ("←" for
// 27), a blank for 0.
char32_t cp437Glyph(unsigned char byte);

// UTF-8 text (as typed in a UTF-8 locale) in code page 437: a character the
// code page lacks, and each byte that is not valid UTF-8, becomes "?". ASCII
// control characters stay themselves; no glyph is turned back into a control
// byte.
std::string utf8ToCp437(std::string_view text);

// One Unicode character in code page 437; "?" when the code page lacks it.
char cp437ByteOf(char32_t character);

// The length of the UTF-8 sequence that starts at `at` and the character it
// encodes; 0 when the bytes there are not a valid sequence (overlong forms and
// surrogates included).
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& character);

}  // namespace kt
