#include "common/screen_text.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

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

TEST(ToScreenText, Cp437BytesAsUnicodeOrAsciiStandIns) {
  const struct {
    std::string text;
    std::string utf8;
    std::string ascii;
  } cases[] = {
      {"\xC4\xC4\r\n", "\u2500\u2500\n", "--\n"},
      {"\xDA\xC4\xBF\r\n\xB3 \xB3\r\n\xC0\xC4\xD9", "\u250C\u2500\u2510\n\u2502 \u2502\n\u2514\u2500\u2518",
       "+-+\n| |\n+-+"},
      {"\xC9\xCD\xBB\xBA\xC8\xBC\xCE", "\u2554\u2550\u2557\u2551\u255A\u255D\u256C", "+=+|+++"},
      {"caf\x82", "caf\u00E9", "cafe"},
      {"a longer line: caf\x82 au lait, \x8E\x99\x9A\xE1", "a longer line: caf\u00E9 au lait, \u00C4\u00D6\u00DC\u00DF",
       "a longer line: cafe au lait, AOUss"},
      {"\xAB \xF1\xF8\xFD\xB0\xDB\xFF.", "\u00BD \u00B1\u00B0\u00B2\u2591\u2588\u00A0.", "1/2 +-o2## ."},
      {"\xF4\xA8", "\u2320\u00BF", "??"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toScreenText(c.text, true), c.utf8) << c.text;
    EXPECT_EQ(toScreenText(c.text, false), c.ascii) << c.text;
  }
}

TEST(ToScreenText, NoByteAboveAsciiOutsideUtf8) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  for (char c : toScreenText(every, false)) {
    if (c == '\n') continue;  // the line feed, and the CR shown as one
    EXPECT_GE(static_cast<unsigned char>(c), 32u) << int(static_cast<unsigned char>(c));
    EXPECT_LT(static_cast<unsigned char>(c), 127u) << int(static_cast<unsigned char>(c));
  }
}

TEST(ToScreenText, ControlBytesShowAsTheirGlyphsNeverAsThemselves) {
  // A sender written by a remote caller: a screen clear and a title change.
  using namespace std::string_literals;
  const std::string sender = "SPAMMER \x1B[2J\x1B]0;owned\x07 x\x7F\x08\x00\t."s;
  EXPECT_EQ(toScreenText(sender, true), "SPAMMER \u2190[2J\u2190]0;owned\u2022 x\u2302\u25D8 \u25CB.");
  EXPECT_EQ(toScreenText(sender, false), "SPAMMER ?[2J?]0;owned? x?? ?.");
  // Every control byte but CR and LF, in a run long enough for the word-wise scan.
  for (int b = 0; b < 32; ++b) {
    if (b == '\r' || b == '\n') continue;
    const std::string text = "0123456789" + std::string(1, static_cast<char>(b)) + "abcdefgh";
    for (bool utf8 : {true, false}) {
      const std::string shown = toScreenText(text, utf8);
      EXPECT_EQ(shown.find(static_cast<char>(b)), std::string::npos) << b << (utf8 ? " utf8" : " ascii");
      EXPECT_EQ(shown.substr(0, 10), "0123456789");
      EXPECT_EQ(shown.substr(shown.size() - 8), "abcdefgh");
    }
  }
}

}  // namespace
// Long runs of plain text are passed over many bytes at a time: every byte,
// at every place within such runs, must come out as it does on its own.
TEST(ToScreenText, EveryByteAtEveryPlaceOfALongText) {
  const std::string plain = "The quick brown fox jumps over the lazy dog, 0123456789.";
  for (bool utf8 : {false, true}) {
    for (int b = 0; b < 256; ++b) {
      const std::string byte(1, static_cast<char>(b));
      const std::string shown = toScreenText(byte, utf8);
      for (std::size_t at = 0; at <= 40; ++at) {
        const std::string text = plain.substr(0, at) + byte + plain.substr(at);
        const std::string expected = plain.substr(0, at) + shown + plain.substr(at);
        ASSERT_EQ(toScreenText(text, utf8), expected) << "byte " << b << " at " << at << (utf8 ? " (UTF-8)" : "");
      }
    }
  }
}

// A long text is converted in pieces: line breaks and changed bytes fall on
// every place of a piece's end for one of the lead-ins.
TEST(ToScreenText, LongTextsOfManyLines) {
  for (std::size_t leadIn = 0; leadIn < 12; ++leadIn) {
    std::string text(leadIn, 'x'), expected(leadIn, 'x');
    for (int line = 0; text.size() < 20000; ++line) {
      const std::string words = "line " + std::to_string(line) + " ";
      text += words + "\xC4\r\n";
      expected += words + "\xE2\x94\x80\n";
    }
    EXPECT_EQ(toScreenText(text, true), expected) << "lead-in " << leadIn;
  }
}

}  // namespace kt
