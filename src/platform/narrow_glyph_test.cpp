#include "platform/narrow_glyph.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(NarrowGlyph, LinesBecomeTheTerminalsLineDrawingAndTheRestAscii) {
  struct Case {
    std::uint8_t byte;
    NarrowGlyph glyph;
  };
  // Single and double lines share a letter: 0xDA and 0xC9 both reach down and right, so both give
  // 'l'.
  const Case cases[] = {
      {0xDA, {true, 'l'}}, {0xBF, {true, 'k'}}, {0xC0, {true, 'm'}}, {0xD9, {true, 'j'}},  // single corners
      {0xC9, {true, 'l'}}, {0xBB, {true, 'k'}}, {0xC8, {true, 'm'}}, {0xBC, {true, 'j'}},  // double corners
      {0xC4, {true, 'q'}}, {0xCD, {true, 'q'}}, {0xB3, {true, 'x'}}, {0xBA, {true, 'x'}},
      {0xC3, {true, 't'}}, {0xC7, {true, 't'}}, {0xB4, {true, 'u'}}, {0xB6, {true, 'u'}},  // the main screen's ╟ ╢
      {0xC2, {true, 'w'}}, {0xC1, {true, 'v'}}, {0xC5, {true, 'n'}}, {0xCE, {true, 'n'}},
      {0xB1, {true, 'a'}}, {0xDB, {true, '0'}}, {0xF8, {true, 'f'}},
      {'A', {false, 'A'}}, {' ', {false, ' '}}, {0x82, {false, 'e'}},  // é
      {0x91, {false, 'a'}},                                               // æ: the first of "ae"
      {0x1B, {false, '?'}}, {0x00, {false, ' '}},                          // no control byte reaches the terminal
  };
  // The cast makes a failure print the byte as a number; a std::uint8_t would be streamed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(narrowGlyph(c.byte), c.glyph) << int(c.byte);
}

}  // namespace
}  // namespace kt
