#pragma once
#include <string>

namespace kt {

// The command line as typed after the program name: the words the shell
// passed, joined by blanks, blanks removed at both ends, case kept. Typed in a
// UTF-8 locale, the text is turned into code page 437 (the BBS's character set).
std::string commandTail(int argc, const char* const* argv, bool utf8Locale);

}  // namespace kt
