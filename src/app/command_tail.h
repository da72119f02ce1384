#pragma once
#include <optional>
#include <string>

namespace kt {

struct CommandTail {
  std::string text;
  // A character typed that code page 437 lacks (as typed, in UTF-8): the
  // command line cannot reach the BBS's files as the sysop meant it.
  std::optional<std::string> unstorable;
};

// The command line as typed after the program name: the words the shell
// passed, joined by blanks, blanks removed at both ends, case kept. Typed in a
// UTF-8 locale, the text is turned into code page 437 (the BBS's character
// set); a byte that is no UTF-8 is taken as the code page 437 byte it is (it
// came from a DOS-era script or terminal).
CommandTail commandTail(int argc, const char* const* argv, bool utf8Locale);

// The line for standard error that refuses a command line holding `character`.
std::string unstorableCharacterLine(const std::string& character);

}  // namespace kt
