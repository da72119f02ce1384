/*
 * Pins down which typed words count as an address, which are refused, and how an address is
 * written out.
 */
#include "system/netmail_address.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// Empty parts and a word without digits read as 0 and are not refused: "1:/" is zone 1 with net
// and node 0, and "ABC" is 0:0/0.
TEST(NetmailAddressTest, ReadsZoneNetAndNodeWithTheMissingPartsZero) {
  const struct {
    const char* word;
    NetmailAddress address;
  } cases[] = {
      {"3:633/100", {3, 633, 100}},
      {"633/100", {0, 633, 100}},
      {"100", {0, 0, 100}},
      {"1:/", {1, 0, 0}},
      {"", {0, 0, 0}},
      {"ABC", {0, 0, 0}},
      {"3:633/65535", {3, 633, 65535}},
  };
  for (const auto& c : cases) {
    const std::optional<NetmailAddress> address = parseNetmailAddress(c.word);
    ASSERT_TRUE(address.has_value()) << c.word;
    EXPECT_EQ(*address, c.address) << c.word;
  }
}

TEST(NetmailAddressTest, RefusesAPartThatIsNoWholeSixteenBitNumber) {
  // Each word has one bad part, so each refusal has a single cause: 65536 is one past the largest
  // node, and 1.5 is in range but not whole.
  for (const char* word : {"3:633/65536", "70000:1/1", "2:-5/1", "2:280/-1", "2:280/1.5"})
    EXPECT_FALSE(parseNetmailAddress(word).has_value()) << word;
}

TEST(NetmailAddressTest, WritesTheAddressInDecimalWithoutBlanks) {
  EXPECT_EQ(netmailAddressText({3, 633, 100}), "3:633/100");
  EXPECT_EQ(netmailAddressText({0, 0, 65535}), "0:0/65535");
}

}  // namespace
}  // namespace kt
