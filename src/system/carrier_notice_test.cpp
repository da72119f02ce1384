/*
 * Compares the whole text carrierNoticeText builds with the expected one. In a line the first \x04
 * becomes the date and the first \x14 the time, in either order; later ones stay as they are. The
 * tear line follows an empty line, even when there are no lines at all.
 */
#include "system/carrier_notice.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(CarrierNoticeTest, FillsTheFirstDateAndTimePlaceOfEachLineAndEndsWithTheTearLine) {
  const LostCarrier event{"20-Dec-93", "10:20", "Ann Lee"};
  const struct {
    std::vector<std::string> lines;
    std::string text;
  } cases[] = {
      {{}, "\r\n--- KTool v0.44 \r\n"},
      {{"Your call on \x04 at \x14 was cut off.", "Plain line"},
       "Your call on 20-Dec-93 at 10:20 was cut off.\r\nPlain line\r\n\r\n--- KTool v0.44 \r\n"},
      {{"\x14 before \x04, twice: \x04 \x14"}, "10:20 before 20-Dec-93, twice: \x04 \x14\r\n\r\n--- KTool v0.44 \r\n"},
      {{""}, "\r\n\r\n--- KTool v0.44 \r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(carrierNoticeText(c.lines, event), c.text);
}

TEST(CarrierNoticeTest, AControlByteInTheLoggedDateNeverTakesTheTimesPlace) {
  // The date's own \x14 has to survive: a search for the time's place in the already filled line
  // would hit it first. The literal is split because the hex escape would otherwise take in the
  // "ec".
  const LostCarrier event{"20-\x14" "ec-93", "10:20", "Ann Lee"};
  EXPECT_EQ(carrierNoticeText({"on \x04 at \x14"}, event), "on 20-\x14" "ec-93 at 10:20\r\n\r\n--- KTool v0.44 \r\n");
}

}  // namespace
}  // namespace kt
