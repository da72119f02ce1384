/*
 * Tests the menu by queueing keys on a scripted console before calling runMenu, then checking the
 * returned item, the position left in the Menu and the screen. The loop reads keys until it
 * leaves, so each script ends with a key that chooses, cancels or throws.
 */
#include "menu/menu_widget.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace kt {
namespace {

// The count includes the closing "Quit": 22 items are "Item 1" to "Item 21" and then "Quit". The
// title comes on top of that.
Menu numberedMenu(int items, int rows) {
  Menu menu{.top = 5, .left = 29, .rows = rows, .helpTopic = "test menu", .clockRunning = false};
  menu.texts.push_back("Numbers");
  for (int i = 1; i < items; ++i) menu.texts.push_back("Item " + std::to_string(i));
  menu.texts.push_back("Quit");
  return menu;
}

TEST(RunMenu, DrawsTheBoxTitleSeparatorItemsBarAndShadowInColour) {
  fixture::ScriptedConsole scripted;
  Menu menu{.texts = {"Doors", "Counter Update", "Counter Reset", "Quit"}, .top = 7, .left = 33, .rows = 3};
  ScreenBuffer seen;
  // Keeps a copy of the last screen shown. The menu restores the console's own screen before
  // returning, so the drawing could not be examined there afterwards.
  struct Spy : public Display {
    ScreenBuffer* into;
    void show(const ScreenBuffer& screen) override { *into = screen; }
    void beep() override {}
    void suspend() override {}
    void resume() override {}
  } spy;
  spy.into = &seen;
  Console console(scripted.keys, spy, scripted.clock, VideoMode::kColour80);
  scripted.keys.press(keys::kDown).press(keys::kEnter);
  EXPECT_EQ(runMenu(console, menu), 2);
  // Width 16 (longest text 14 + 2): box columns 33-50, rows 7-13.
  auto text = [&](int row, int left, int right) {
    // Columns are 1-based and both ends are included, while substr counts from 0.
    return std::string(seen.rowText(row).substr(left - 1, right - left + 1));
  };
  EXPECT_EQ(text(7, 33, 50), "\xDA" + std::string(16, '\xC4') + "\xBF");
  EXPECT_EQ(text(8, 33, 50), "\xB3 Doors          \xB3");
  EXPECT_EQ(text(9, 33, 50), "\xC3" + std::string(16, '\xC4') + "\xB4");
  EXPECT_EQ(text(10, 33, 50), "\xB3 Counter Update \xB3");
  EXPECT_EQ(text(11, 33, 50), "\xB3 Counter Reset  \xB3");
  EXPECT_EQ(text(12, 33, 50), "\xB3 Quit           \xB3");
  EXPECT_EQ(text(13, 33, 50), "\xC0" + std::string(16, '\xC4') + "\xD9");
  EXPECT_EQ(seen.cell(10, 35).attribute, 23);
  // The one Down moved the bar from row 10 to the second item on row 11. It covers the padded
  // text, columns 35 to 48, but not the blank beside the border.
  EXPECT_EQ(seen.cell(11, 35).attribute, 113);
  EXPECT_EQ(seen.cell(11, 48).attribute, 113);
  EXPECT_EQ(seen.cell(11, 49).attribute, 23) << "the bar ends at left + width - 1";
  // The shadow below the box runs from column 34 to 51; the cells on either side, 33 and 52, keep
  // the plain attribute.
  EXPECT_EQ(seen.cell(14, 34).attribute, 8);
  EXPECT_EQ(seen.cell(14, 51).attribute, 8);
  EXPECT_EQ(seen.cell(14, 52).attribute, 7);
  EXPECT_EQ(seen.cell(14, 33).attribute, 7);
  EXPECT_EQ(seen.cell(8, 51).attribute, 8);
  EXPECT_EQ(seen.cell(7, 51).attribute, 7);
  EXPECT_EQ(console.screen.cell(7, 33).character, ' ') << "the screen is put back";
}

TEST(RunMenu, MonochromeHasNoShadowAndAReverseBar) {
  fixture::ScriptedConsole scripted(VideoMode::kMonochrome);
  Menu menu{.texts = {"Quit KTool", "Return To Main Menu", "Exit To DOS"}, .top = 8, .left = 30, .rows = 2};
  scripted.keys.press(keys::kEsc);
  EXPECT_EQ(runMenu(scripted.console, menu), kMenuCancelled);
  // Equal to a fresh buffer, so after Esc no trace of the menu is left.
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer());
}

TEST(RunMenu, ScrollsAndWrapsOnlyWhenAllItemsAreVisible) {
  // firstVisible is checked along with the choice because the same item can stand in different
  // windows. In the last case 40 items in 15 rows go from 1 to 16, then to item 40 with the window
  // at 26; page up takes 15 from both, giving 25 and 11.
  struct Case {
    const char* what;
    int items, rows;
    std::vector<Key> keys;
    int chosen, firstVisible;
  } cases[] = {
      {"down leaves row 15", 22, 15, std::vector<Key>(15, keys::kDown), 16, 2},
      {"down at the last does not wrap", 22, 15, {keys::kEnd, keys::kDown}, 22, 8},
      {"all visible wraps down", 5, 5, {keys::kEnd, keys::kDown}, 1, 1},
      {"all visible wraps up", 5, 5, {keys::kUp}, 5, 1},
      {"up at the first does not wrap", 22, 15, {keys::kUp}, 1, 1},
      {"home", 22, 15, {keys::kEnd, keys::kHome}, 1, 1},
      {"page down", 22, 15, {keys::kDown, keys::kPgDn}, 22, 8},
      {"page down within the list", 40, 15, {keys::kDown, keys::kPgDn}, 17, 16},
      {"page up to the start", 40, 15, {keys::kPgDn, keys::kDown, keys::kPgUp}, 1, 1},
      {"page up from the last page", 40, 15, {keys::kPgDn, keys::kPgDn, keys::kPgUp}, 25, 11},
  };
  for (const Case& c : cases) {
    // A new console and menu for each case, since the menu keeps its position between calls.
    fixture::ScriptedConsole scripted;
    Menu menu = numberedMenu(c.items, c.rows);
    for (Key key : c.keys) scripted.keys.press(key);
    scripted.keys.press(keys::kEnter);
    EXPECT_EQ(runMenu(scripted.console, menu), c.chosen) << c.what;
    EXPECT_EQ(menu.firstVisible, c.firstVisible) << c.what;
  }
}

TEST(RunMenu, ALetterChoosesTheFirstItemItBeginsAndOtherLettersDoNothing) {
  fixture::ScriptedConsole scripted;
  Menu menu{.texts = {"Main Menu", "User Base", "Message Base", "Miscellaneous", "Quit"}, .top = 7, .left = 33, .rows = 4};
  // "x" begins no item and is ignored. "m" takes "Message Base" before "Miscellaneous"; the title
  // "Main Menu" also begins with M but is never a candidate.
  scripted.keys.type("xm");
  EXPECT_EQ(runMenu(scripted.console, menu), 2);
  EXPECT_EQ(menu.highlighted, 2);
}

TEST(RunMenu, KeepsTheCallersPositionAndOpensHelpAndLeavesOnAltQ) {
  fixture::ScriptedConsole scripted;
  std::string helpAsked;
  scripted.console.showHelp = [&](const std::string& topic) { helpAsked = topic; };
  Menu menu = numberedMenu(22, 15);
  // Item 20 lies in the window 8 to 22, which is also the last full one, so settling must leave
  // both values alone.
  menu.highlighted = 20;
  menu.firstVisible = 8;
  scripted.keys.press(keys::kF1).press(keys::kEnter);
  EXPECT_EQ(runMenu(scripted.console, menu), 20);
  EXPECT_EQ(menu.firstVisible, 8);
  EXPECT_EQ(helpAsked, "test menu");

  // The menu is run a second time because Alt+Q leaves by an exception and returns no item.
  scripted.keys.press(keys::kAltQ);
  EXPECT_THROW(runMenu(scripted.console, menu), LeaveFrontEnd);
}

}  // namespace
}  // namespace kt
