#include "app/menu_mode.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(MenuMode, LinesDownToTheCursorAreWhatTheErrorLeftOnTheScreen) {
  ScreenBuffer screen;
  screen.clear(0x07);
  screen.write(2, 1, "Packing users ...", 0x07);
  screen.write(4, 1, "Error 5 occurred in module PACK.  See manual for details.", 0x07);
  screen.write(20, 1, "below the cursor", 0x07);
  screen.setCursor(6, 1);
  EXPECT_EQ(linesDownToCursor(screen),
            (std::vector<std::string>{"Packing users ...", "", "Error 5 occurred in module PACK.  See manual for details."}));
  screen.clear(0x07);
  EXPECT_TRUE(linesDownToCursor(screen).empty());
}

}  // namespace
}  // namespace kt
