#include "common/code_page_437.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(Cp437Glyph, ShowsEveryByteAsADosScreenDoes) {
  const struct {
    unsigned char byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},       {1, U'\u263A'},  {7, U'\u2022'},  {9, U'\u25CB'},  {10, U'\u25D9'}, {13, U'\u266A'},
      {27, U'\u2190'}, {31, U'\u25BC'}, {32, U' '},      {65, U'A'},      {126, U'~'},     {127, U'\u2302'},
      {128, U'\u00C7'}, {130, U'\u00E9'}, {154, U'\u00DC'}, {196, U'\u2500'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437Glyph(c.byte), c.glyph) << int(c.byte);
}

TEST(Utf8ToCp437, TypedTextBecomesTheBbsCharacterSet) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"plain ASCII, tab\tand all", "plain ASCII, tab\tand all"},
      {"Caf\u00E9_\u00DCber", "Caf\x82_\x9A" "ber"},
      {"\u2500\u2502\u250C\u00A0\u03C0", "\xC4\xB3\xDA\xFF\xE3"},
      // Characters the code page lacks, and the glyphs of control bytes.
      {"\u20AC 5, \u4E2D, \U0001F600!", "? 5, ?, ?!"},
      {"\u263A\u2190", "??"},
      // Bytes that are no valid UTF-8: each one a "?".
      {"a\x82z", "a?z"},
      {"\xC3", "?"},
      {"\xC0\xAF", "??"},          // overlong "/"
      {"\xED\xA0\x80", "???"},     // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xE2\x94", "??"},          // cut short
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp437(c.typed), c.stored) << c.typed;
}

}  // namespace
}  // namespace kt
