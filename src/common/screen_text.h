#pragma once
// The screen form of an output text: each CR LF pair (or lone CR) becomes one
// line break "\n"; with a UTF-8 locale every code-page-437 byte is shown as its
// Unicode character, otherwise bytes pass unchanged.
#include <string>
#include <string_view>

namespace kt {

std::string toScreenText(std::string_view text, bool utf8);
// The UTF-8 form of one code-page-437 byte (control bytes 0-31 and 127 as
// themselves, so that tabs, bells and line ends keep their meaning).
std::string cp437ToUtf8(unsigned char byte);

}  // namespace kt
