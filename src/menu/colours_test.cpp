/*
 * Checks the attribute of each colour name in three video modes, and that setColour ignores a name
 * it does not know. The table also covers a lower-case name with trailing blanks, which must give
 * the same as its plain form.
 */
#include "menu/colours.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace kt {
namespace {

TEST(NamedColours, GiveTheSchemeInColourAndMonochromeAndNothingElsewhere) {
  struct Case {
    const char* name;
    int colour, monochrome;  // -1: the name changes nothing
  } cases[] = {{"NORMAL", 0x17, 0x07},         {"REVERSED", 0x71, 0x70},   {"NORMAL FLASH", 0x97, 0x97},
               {"REVERSED FLASH", 0xF1, 0xF1},   {"NORMAL INFO", 0x30, 0x07}, {"SELECT", 0x70, 0x07},
               {"normal info  ", 0x30, 0x07},  {"BRIGHT", -1, -1}};
  for (const Case& c : cases) {
    auto expect = [&](VideoMode mode, int wanted) {
      std::optional<std::uint8_t> got = namedColour(mode, c.name);
      // The optional itself is tested here, since a missing attribute is not the same as attribute
      // 0.
      if (wanted < 0) EXPECT_FALSE(got) << c.name;
      else EXPECT_EQ(got, wanted) << c.name;
    };
    expect(VideoMode::kColour80, c.colour);
    expect(VideoMode::kMonochrome, c.monochrome);
    // This mode has no scheme, so even the known names must give nothing.
    expect(VideoMode::kColour40, -1);
  }
}

TEST(NamedColours, SetColourChangesTheCurrentAttributeOnlyForAKnownName) {
  fixture::ScriptedConsole scripted;
  setColour(scripted.console, "reversed ");
  EXPECT_EQ(scripted.console.screen.currentAttribute(), 0x71);
  setColour(scripted.console, "no such colour");
  // Still the value set by the first call: an unknown name does not fall back to a default.
  EXPECT_EQ(scripted.console.screen.currentAttribute(), 0x71);
}

}  // namespace
}  // namespace kt
