/*
 * Checks text boxes and message boxes cell by cell on a scripted console, characters and
 * attributes apart. The message box tests queue a check before the key press, so that the check
 * sees the box while it is still up, and look at the restored screen after the call returns.
 */
#include "menu/text_box.h"

#include <gtest/gtest.h>

#include "common/code_page_437.h"
#include "menu/message_box.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

TEST(TextBox, ColourBoxHasItsNamedColoursAndAShadowBelowAndRight) {
  fixture::ScriptedConsole scripted;
  // One row and a width of 18 put the bottom at 9 + 1 + 1 = 11 and the right edge at 30 + 18 + 1 =
  // 49.
  textBox(scripted.console, 9, 30, 1, 18, "reversed", {"PRINTING NOW ..."});
  EXPECT_EQ(scripted.text(9, 30, 49), utf8ToCp437("┌──────────────────┐"));
  EXPECT_EQ(scripted.text(10, 30, 49), utf8ToCp437("│ PRINTING NOW ... │"));
  EXPECT_EQ(scripted.text(11, 30, 49), utf8ToCp437("└──────────────────┘"));
  EXPECT_EQ(scripted.attribute(10, 32), 0x71) << "blue on white";
  EXPECT_EQ(scripted.attribute(9, 30), 0x71);
  for (int column = 31; column <= 50; ++column) EXPECT_EQ(scripted.attribute(12, column), 8) << column;
  for (int row = 10; row <= 12; ++row) EXPECT_EQ(scripted.attribute(row, 50), 8) << row;
  // These three cells lie just outside the shadow: left of its bottom row, right of it, and above
  // its right column, which starts one row below the top.
  EXPECT_EQ(scripted.attribute(12, 30), 7);
  EXPECT_EQ(scripted.attribute(12, 51), 7);
  EXPECT_EQ(scripted.attribute(9, 50), 7);
  EXPECT_EQ(scripted.console.screen.currentAttribute(), 0x71) << "the box's colour stays current";
}

TEST(TextBox, TheNamesGiveTheirColoursAndMonochromeIsWhiteOnBlackWithoutShadow) {
  struct Case {
    VideoMode mode;
    const char* name;
    std::uint8_t inside, shadow;
  } cases[] = {
      {VideoMode::kColour80, "normal", 0x17, 8},   {VideoMode::kColour80, "reversed", 0x71, 8},
      {VideoMode::kColour80, "select", 0x70, 8},   {VideoMode::kMonochrome, "reversed", 0x07, 7},
      {VideoMode::kMonochrome, "select", 0x07, 7}, {VideoMode::kOther, "normal", 0x07, 7},
  };
  for (const Case& c : cases) {
    fixture::ScriptedConsole scripted(c.mode);
    // The box covers rows 5 to 8 and columns 5 to 16, so (6, 8) is inside it and (9, 10) is in the
    // row where a shadow would fall.
    textBox(scripted.console, 5, 5, 2, 10, c.name, {});
    EXPECT_EQ(scripted.attribute(6, 8), c.inside) << c.name;
    EXPECT_EQ(scripted.attribute(9, 10), c.shadow) << c.name;
  }
}

TEST(MessageBox, ShowsTheTextAtRowNineBeepsWaitsAndPutsTheScreenBack) {
  fixture::ScriptedConsole scripted;
  // A full row of x behind the box shows which columns it covers: the x must still be there at 34
  // and 49.
  scripted.console.screen.write(10, 1, std::string(80, 'x'), 0x1E);
  const ScreenBuffer before = scripted.console.screen;
  scripted.keys
      .check([&] {
        // "Not found!" is 10 long: the box starts at column 35 and is 12 wide.
        EXPECT_EQ(scripted.text(9, 35, 48), utf8ToCp437("┌────────────┐"));
        EXPECT_EQ(scripted.text(10, 34, 49), "x" + utf8ToCp437("│            │") + "x");
        EXPECT_EQ(scripted.text(11, 35, 48), utf8ToCp437("│ Not found! │"));
        EXPECT_EQ(scripted.text(12, 35, 48), utf8ToCp437("│            │"));
        EXPECT_EQ(scripted.text(13, 35, 48), utf8ToCp437("└────────────┘"));
        EXPECT_EQ(scripted.attribute(11, 37), 0x71);
        EXPECT_EQ(scripted.attribute(14, 36), 8);
        EXPECT_EQ(scripted.display.beeps, 1);
      })
      .press(Key::of('a'));
  messageBox(scripted.console, "Not found!");
  // The check and the key were both used up, so the expectations above did run.
  EXPECT_TRUE(scripted.keys.finished());
  EXPECT_TRUE(scripted.console.screen == before);
  EXPECT_EQ(scripted.console.screen.currentAttribute(), 0x17) << "NORMAL is set afterwards";
}

TEST(MessageBox, AnOddLengthTextSitsOnTheCentreColumn) {
  fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    // 19 characters: 40 - 9.5 rounds to 31; the text runs from 33 to 51.
    EXPECT_EQ(scripted.text(11, 31, 53), utf8ToCp437("│ Error copying file! │"));
  }).press(keys::kEsc);
  messageBox(scripted.console, "Error copying file!");
}

TEST(MessageBox, ATextTooLongForTheScreenShowsItsEndInABoxThatFits) {
  const std::string path = "/HOME/SYSOP/BBS/" + std::string(60, 'D') + "/ALIAS.ASC";
  fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    // The message is 86 + 11 = 97 characters long, so its last 71 start at offset 26. With "..."
    // that makes 74, and the frame and blanks on both sides bring it to 78, columns 3 to 80.
    const std::string shown = "..." + (path + " not found!").substr(path.size() + 11 - 71);
    EXPECT_EQ(scripted.text(9, 3, 80), utf8ToCp437("┌") + std::string(76, '\xC4') + utf8ToCp437("┐"));
    EXPECT_EQ(scripted.text(11, 3, 80), utf8ToCp437("│ ") + shown + utf8ToCp437(" │"));
  }).press(keys::kEsc);
  messageBox(scripted.console, path + " not found!");
}

}  // namespace
}  // namespace kt
