/*
 * Checks commandTail with hand-made argument lists, in and outside a UTF-8 locale, and the wording
 * of the refusal line. The expected texts are code page 437 bytes written as hex escapes, while
 * typed characters are UTF-8. The argument count passed includes the program name, which must not
 * show up in the result.
 */
#include "app/command_tail.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CommandTail, JoinsWordsKeepsCaseAndTrims) {
  const char* none[] = {"ktool"};
  const char* words[] = {"ktool", "Post", "1", "A  B"};
  const char* line[] = {"ktool", "  userlist > Users.txt  "};
  const char* blanks[] = {"ktool", "   "};
  for (bool utf8 : {false, true}) {
    EXPECT_EQ(commandTail(1, none, utf8).text, "");
    // Blanks inside a word survive, as only both ends of the joined line are trimmed: "A  B" keeps
    // its two.
    EXPECT_EQ(commandTail(4, words, utf8).text, "Post 1 A  B");
    EXPECT_EQ(commandTail(2, line, utf8).text, "userlist > Users.txt");
    EXPECT_EQ(commandTail(2, blanks, utf8).text, "");
    EXPECT_FALSE(commandTail(4, words, utf8).unstorable);
  }
}

TEST(CommandTail, Utf8TextBecomesCodePage437OtherwiseBytesStay) {
  const char* subject[] = {"ktool", "POST", "1", "Caf\u00E9_\u00DCber"};
  // The literal is split after \x9A because a hex escape takes in every hex digit that follows,
  // and "b" and "e" are such digits.
  EXPECT_EQ(commandTail(4, subject, true).text, "POST 1 Caf\x82_\x9A" "ber");
  EXPECT_EQ(commandTail(4, subject, false).text, "POST 1 Caf\u00E9_\u00DCber");
}

TEST(CommandTail, AByteThatIsNoUtf8IsTheCodePage437ByteItIs) {
  const struct {
    const char* typed;
    const char* text;
  } cases[] = {
      {"J\x81rgen T", "J\x81rgen T"},                   // a DOS script's byte
      {"\xE9t\xE9", "\xE9t\xE9"},                        // a lead byte with no follower
      {"\xE2\x82 x", "\xE2\x82 x"},                      // a sequence cut short
      {"\xC0\xAF", "\xC0\xAF"},                          // an overlong "/"
      {"\xED\xA0\x80", "\xED\xA0\x80"},                  // a surrogate
      {"J\xC3\xBCrgen \x81", "J\x81rgen \x81"},          // UTF-8 and a raw byte side by side
      {"Who? \xFF", "Who? \xFF"},
  };
  for (const auto& c : cases) {
    const char* argv[] = {"ktool", "POST", c.typed};
    // The bad bytes must come through without setting unstorable: that is for characters that
    // decode well but have no code page 437 byte.
    const CommandTail tail = commandTail(3, argv, true);
    EXPECT_EQ(tail.text, std::string("POST ") + c.text) << c.typed;
    EXPECT_FALSE(tail.unstorable) << c.typed;
  }
}

TEST(CommandTail, ACharacterCodePage437LacksIsNamedTheFirstOneOnly) {
  const char* argv[] = {"ktool", "POST", "1 C:\\T.TXT All 5 \u20AC, \u0141\u00F3d\u017A"};
  const CommandTail tail = commandTail(3, argv, true);
  // U+0141 and U+017A are missing from the code page too, but the euro sign comes first and is
  // kept.
  EXPECT_EQ(tail.unstorable, "\u20AC");
  EXPECT_EQ(unstorableCharacterLine("\u20AC"),
            "The character \u20AC (U+20AC) is not in code page 437, the BBS's character set: the command was not "
            "run.\n");
  // Four hex digits are the least, not the most: a code point above U+FFFF prints with five.
  EXPECT_EQ(unstorableCharacterLine("\U0001F600"),
            "The character \U0001F600 (U+1F600) is not in code page 437, the BBS's character set: the command was "
            "not run.\n");
  const char* glyph[] = {"ktool", "POST", "\u263A"};  // the glyph of a control byte is no text to store
  EXPECT_EQ(commandTail(3, glyph, true).unstorable, "\u263A");
  // Outside UTF-8 every byte is taken as it is.
  EXPECT_FALSE(commandTail(3, argv, false).unstorable);
}

}  // namespace
}  // namespace kt
