/*
 * Feeds text through the output channel into a scoped teletype and checks the cells, the cursor
 * and the beeps that result.
 */
#include "menu/teletype_screen.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace kt {
namespace {

TEST(TeletypeScreen, WritesLinesAtTheCursorAndScrollsTheWholeScreen) {
  fixture::ScriptedConsole scripted;
  scripted.console.screen.clear(0x07);
  {
    ScopedTeletype teletype(scripted.console);
    for (int i = 1; i <= 26; ++i) writeLine("line " + std::to_string(i) + "\r\n");
    writeLine("tab\there\x1B[2J\a");
  }
  EXPECT_EQ(scripted.text(1, 1, 8), "line 3  ");
  EXPECT_EQ(scripted.text(24, 1, 8), "line 26 ");
  // The escape byte takes a cell like a letter: 8 + 4 + 4 = 16 cells, which leaves the cursor at
  // 17.
  EXPECT_EQ(scripted.text(25, 1, 16), "tab     here\x1B[2J");
  EXPECT_EQ(scripted.display.beeps, 1);
  EXPECT_EQ(scripted.console.screen.cursorRow(), 25);
  EXPECT_EQ(scripted.console.screen.cursorColumn(), 17);
}

TEST(TeletypeScreen, AFullRowWrapsToTheNextOne) {
  fixture::ScriptedConsole scripted;
  ScopedTeletype teletype(scripted.console);
  writeLine(std::string(80, 'x') + "y");
  EXPECT_EQ(scripted.text(1), std::string(80, 'x'));
  EXPECT_EQ(scripted.text(2, 1, 2), "y ");
}

}  // namespace
}  // namespace kt
