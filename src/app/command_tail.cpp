/*
 * Turns the program's arguments into the one command line the dispatcher runs. The words are
 * joined first, then converted from UTF-8 if the locale asks for it, and trimmed last. Conversion
 * goes on past a character without a code page 437 byte and leaves "?" in its place, so a caller
 * must look at unstorable before using text.
 */
#include "app/command_tail.h"

#include <cstdio>

#include "common/code_page_437.h"
#include "common/text.h"

namespace kt {

namespace {

// The typed text in code page 437. Only the first character the code page
// lacks is named: one is reason enough not to run the command.
CommandTail fromUtf8(std::string_view typed) {
  CommandTail tail;
  tail.text.reserve(typed.size());
  std::size_t at = 0;
  while (at < typed.size()) {
    char32_t character = 0;
    const std::size_t length = decodeUtf8(typed, at, character);
    if (length == 0) {
      // Moving on by a single byte lets decoding resume right after it: E2 82 20 78 stays four
      // bytes.
      tail.text += typed[at++];
      continue;
    }
    const char byte = cp437ByteOf(character);
    // A typed "?" converts to the same byte as a failure does, hence the look at the character
    // itself.
    if (byte == '?' && character != U'?' && !tail.unstorable) tail.unstorable = std::string(typed.substr(at, length));
    tail.text += byte;
    at += length;
  }
  return tail;
}

std::string codePointText(const std::string& character) {
  char32_t code = 0;
  decodeUtf8(character, 0, code);
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

CommandTail commandTail(int argc, const char* const* argv, bool utf8Locale) {
  std::string typed;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) typed += ' ';
    typed += argv[i];
  }
  CommandTail tail = utf8Locale ? fromUtf8(typed) : CommandTail{typed, std::nullopt};
  tail.text = trimBlanks(tail.text);
  return tail;
}

std::string unstorableCharacterLine(const std::string& character) {
  return "The character " + character + " (" + codePointText(character) +
         ") is not in code page 437, the BBS's character set: the command was not run.\n";
}

}  // namespace kt
