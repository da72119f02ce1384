#include "common/screen_text.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(Cp437ToUtf8, UpperHalfCharacters) {
  const struct {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {196, "\u2500"}, {205, "\u2550"}, {130, "\u00E9"}, {225, "\u00DF"}, {128, "\u00C7"},
      {179, "\u2502"}, {201, "\u2554"}, {219, "\u2588"}, {227, "\u03C0"}, {158, "\u20A7"},
      {251, "\u221A"}, {254, "\u25A0"}, {255, "\u00A0"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437ToUtf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437ToUtf8, ControlBytesAndAsciiStayThemselves) {
  for (int b : {0, 7, 9, 10, 13, 27, 31, 127, 32, 65, 126})
    EXPECT_EQ(cp437ToUtf8(static_cast<unsigned char>(b)), std::string(1, static_cast<char>(b))) << b;
}

TEST(ToScreenText, LineEnds) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"A\r\n", "A\n"},
      {"\r\n\r\n", "\n\n"},
      {"A\rB", "A\nB"},        // lone CR: a line break
      {"A\nB", "A\nB"},        // lone LF kept
      {"A\r\r\nB", "A\n\nB"},  // CR, then a CR LF pair
      {"no end", "no end"},
      {"a line longer than a word\r\nand the next one\r\n", "a line longer than a word\nand the next one\n"},
      {"0123456\r\n89abcdef\r", "0123456\n89abcdef\n"},  // a CR last in a word, and a CR at the end
  };
  for (const auto& c : cases) EXPECT_EQ(toScreenText(c.text, false), c.expected);
}

TEST(ToScreenText, Cp437BytesAsUnicodeOnlyForUtf8) {
  std::string rule = "\xC4\xC4\r\n";
  EXPECT_EQ(toScreenText(rule, true), "\u2500\u2500\n");
  EXPECT_EQ(toScreenText(rule, false), "\xC4\xC4\n");
  EXPECT_EQ(toScreenText("caf\x82", true), "caf\u00E9");
  EXPECT_EQ(toScreenText("a longer line: caf\x82 au lait, caf\x82", true), "a longer line: caf\u00E9 au lait, caf\u00E9");
}

}  // namespace
}  // namespace kt
