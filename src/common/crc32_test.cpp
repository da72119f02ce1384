/*
 * Pins the CRC register to fixed numbers, then checks the upper-casing hash, which takes four
 * bytes per step, against the plain hash of toUpper's copy.
 */
#include "common/crc32.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"

namespace kt {
namespace {

TEST(Crc32, RegisterWithoutFinalInversion) {
  const struct {
    std::string text;
    std::int32_t expected;
  } cases[] = {
      {"", -1},
      {"abc", -891568579},  // 0xCADBBE3D
      {"123456789", 873187033},
      {std::string("\xFF\x00\xC4", 3), 573510825},
      {"The quick brown fox jumps over the lazy dog", -1095738170},
  };
  for (const auto& c : cases) EXPECT_EQ(crc32(c.text), c.expected) << c.text;
}

TEST(Crc32, OfUpperCaseHashesTheTextAsToUpperConvertsIt) {
  // The lengths leave 0, 1, 2 and 3 bytes over after the four-byte steps, so both loops of the
  // function run. The zero byte, the bytes above 127 and the neighbours of the letter ranges are
  // where a wrong case table would differ.
  for (std::string text : {std::string(""), std::string("j"), std::string("jo"), std::string("joh"),
                           std::string("john"), std::string("john smith"), std::string("Amy  Lee, jr."),
                           std::string("\x81" "ber z\xE4hler"), std::string("a\0z{`@[", 7),
                           std::string("abcdefghijklmnopqrstuvwxyz0123456789")})
    EXPECT_EQ(crc32OfUpperCase(text), crc32(toUpper(text))) << text;
}

TEST(Crc32, AbcIsTheComplementOfTheUsualChecksum) {
  EXPECT_EQ(static_cast<std::uint32_t>(crc32("abc")), 0xCADBBE3Du);
  EXPECT_EQ(~static_cast<std::uint32_t>(crc32("abc")), 0x352441C2u);
}

}  // namespace
}  // namespace kt
