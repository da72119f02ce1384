#include "common/crc32.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Crc32, AbcIsTheComplementOfTheUsualChecksum) {
  EXPECT_EQ(static_cast<std::uint32_t>(crc32("abc")), 0xCADBBE3Du);
  EXPECT_EQ(~static_cast<std::uint32_t>(crc32("abc")), 0x352441C2u);
}

}  // namespace
}  // namespace kt
