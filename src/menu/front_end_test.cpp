/*
 * Drives the whole front end through scripted keys and compares the resulting screen cells with
 * expected text and attributes. A test first queues key presses, idle times and check callbacks,
 * and nothing happens until runMenuFrontEnd takes them in that order, so a check sees the screen
 * as the keys queued before it left it. Lambdas capture locals by reference, which works because
 * the run ends inside the same test. A script has to lead out of the front end, by Alt+Q, the quit
 * menu or a command that ends the program. Rows and columns count from 1, while string indexes
 * count from 0.
 */
#include "menu/front_end.h"

#include <gtest/gtest.h>

#include "common/screen/screen_primitives.h"
#include "common/program_exit.h"
#include "common/text.h"
#include "common/text_file.h"
#include "menu/command_patterns.h"
#include "support/host_files.h"
#include "support/report_test_bbs.h"
#include "support/scripted_console.h"
#include "support/system_table_builders.h"

namespace kt {
namespace {

using namespace fixture;

// One corner or edge character, 78 middle ones and another edge: the full 80 columns of a row.
std::string doubleRow(char left, char middle, char right) { return left + std::string(78, middle) + right; }

TEST(FrontEnd, DrawsTheMainScreenAndMainMenuAndLeavesOnAltQWithAClearedScreen) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  // Proves that the callback ran; without it a check that was never reached would let the test
  // pass.
  bool checked = false;
  s.keys.check([&] {
    checked = true;
    EXPECT_EQ(s.text(1), doubleRow('\xC9', '\xCD', '\xBB'));
    std::string title = doubleRow('\xBA', ' ', '\xBA');
    // Index 28 is column 29, where the title is written. Each replacement is padded to exactly the
    // length it replaces (28, 11 and 12 characters), so the row stays 80 wide and the right border
    // stays at its place.
    title.replace(28, 28, "KESTREL BBS UTILITIES v0.44 ");
    title.replace(2, 11, "2:05:09 pm ");  // the clock, in the frame
    title.replace(66, 12, "   Wednesday");
    EXPECT_EQ(s.text(2), title);
    EXPECT_EQ(s.text(4), doubleRow('\xC7', '\xC4', '\xB6'));
    // The literal is split after \xB4 because a hex escape takes every hex digit that follows, and
    // "F1" would become part of it. The widths add up to 80: 3 + 8 + 68 + 1.
    EXPECT_EQ(s.text(22), "\xC7\xC4\xB4" "F1=Help\xC3" + std::string(68, '\xC4') + "\xB6");
    EXPECT_EQ(s.text(25), doubleRow('\xC8', '\xCD', '\xBC'));
    EXPECT_EQ(s.attribute(1, 1), 0x30);
    EXPECT_EQ(s.text(8, 33, 46), "\xB3 Main Menu   ");
    EXPECT_EQ(s.text(10, 35, 45), "User Base  ");
    EXPECT_EQ(s.attribute(10, 35), 113) << "the first item is highlighted";
    EXPECT_EQ(s.text(18, 35, 38), "Quit");
  });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
  EXPECT_TRUE(checked);
  // The expected end state is built independently: a fresh buffer cleared in white on black, with
  // no trace of frame or menu.
  ScreenBuffer cleared;
  cleared.clear(0x07);
  EXPECT_TRUE(s.console.screen == cleared);
}

// The first Esc closes the submenu, the second opens the quit menu from the main menu. Cancelling
// the quit menu puts the bar on User Base in row 10, although Message Base was the item opened
// before. "e" in the second quit menu then leaves with status 0.
TEST(FrontEnd, MOpensTheMessageBaseMenuAndEscLeadsThroughTheQuitMenu) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  s.keys.type("m");
  s.keys.check([&] { EXPECT_EQ(s.text(8, 29, 45), "\xB3 Message Base   "); });
  s.keys.press(keys::kEsc).press(keys::kEsc);
  s.keys.check([&] { EXPECT_EQ(s.text(9, 30, 44), "\xB3 Quit KTool   "); });
  s.keys.press(keys::kEsc);  // back to the main menu
  s.keys.check([&] {
    EXPECT_EQ(s.text(9, 30, 44).find("Quit KTool"), std::string::npos) << "the quit menu is gone";
    EXPECT_EQ(s.attribute(10, 35), 113);
  });
  s.keys.press(keys::kEsc).type("e");
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
}

TEST(FrontEnd, AReportItemShowsTheCommandsOutputInTheViewerAndRemovesItsFile) {
  ReportTestBbs t;
  // One limits record is enough for the report to have a heading and a body to show.
  writeHostFile(t.bbs.bbsDir() + "LIMITS.BBS", limitsBytes({{.security = 10, .description = "New users"}}));
  ::fixture::ScriptedConsole s;
  s.keys.type("ul");  // User Base, Limits Report
  s.keys.check([&] {
    EXPECT_EQ(s.text(2, 4, 18), "\xB4 R E P O R T \xC3");
    EXPECT_EQ(s.text(2, 61, 77), "\xB4 LIMITS REPORT \xC3");
    EXPECT_EQ(s.text(3, 3, 15), "Limits Report");
    EXPECT_EQ(s.text(6, 3, 22), "SecLvl   300  1200  ");
    // The report file has to exist while the viewer is open and be gone once Esc has closed it;
    // the check after Esc tests the second half.
    EXPECT_TRUE(fileExists(temporaryReportFile()));
  });
  s.keys.press(keys::kEsc);
  s.keys.check([&] {
    EXPECT_FALSE(fileExists(temporaryReportFile()));
    EXPECT_EQ(s.text(5, 29, 53), "\xDA" + std::string(23, '\xC4') + "\xBF") << "the user base menu is back";
  });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
}

// Looks for the text within single rows, so a text that runs on into the next row is not found.
bool onScreen(const ::fixture::ScriptedConsole& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.text(row).find(text) != std::string::npos) return true;
  return false;
}

TEST(FrontEnd, ADialogLeftWithEscRunsNothingAndACompletedOneRunsOnTheClearedScreen) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  // End goes to item 22 and three times Up to item 19. The menu then shows items 8 to 22 in rows 8
  // to 22, which is why the item is expected in row 19 below.
  s.keys.type("u").press({keys::kEnd, keys::kUp, keys::kUp, keys::kUp});  // Lost Carrier Reset
  s.keys.press(keys::kEnter);
  s.keys.check([&] { EXPECT_TRUE(onScreen(s, " Lost Carrier Reset ")) << "the dialog's title"; });
  s.keys.type("Joe").press(keys::kEsc);
  s.keys.check([&] {
    EXPECT_FALSE(onScreen(s, "Press any key ..."));
    EXPECT_EQ(s.text(19, 31, 48), "Lost Carrier Reset");
    EXPECT_EQ(s.attribute(19, 31), 113) << "back in the user base menu on its item";
  });
  // The same dialog is opened again straight from the menu, which works only because the bar
  // stayed on the item. The "\r" completes the form this time.
  s.keys.press(keys::kEnter).type("Joe\r");
  s.keys.check([&] {
    EXPECT_TRUE(onScreen(s, "Press any key ..."));
    // The menu has to be gone while the command's output is up, and the attribute of the corner
    // cell shows that the frame is gone too.
    EXPECT_FALSE(onScreen(s, "User Base"));
    EXPECT_EQ(s.attribute(1, 1), 0x07);
  });
  s.keys.type("x");
  s.keys.check([&] { EXPECT_TRUE(onScreen(s, "Lost Carrier Reset")) << "the menu is back"; });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
}

TEST(FrontEnd, TheUserBaseMenuScrollsPastItsFifteenRowsWithoutWrappingAndHomeGoesToKill) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  // Items at rows 8-22 from column 31; the box is 22 wide.
  auto expectPage = [&](const std::string& first, const std::string& last, int highlightedRow) {
    // The last column is 30 plus the length, as the text starts in column 31: "Kill" is read from
    // columns 31 to 34.
    EXPECT_EQ(s.text(8, 31, 30 + static_cast<int>(first.size())), first);
    EXPECT_EQ(s.text(22, 31, 30 + static_cast<int>(last.size())), last);
    // Going through all 15 rows also proves that no second row is highlighted after a scroll.
    for (int row = 8; row <= 22; ++row)
      EXPECT_EQ(s.attribute(row, 31), row == highlightedRow ? 113 : 23) << "row " << row;
  };
  s.keys.press(keys::kEnter);
  // Eleven presses lead from item 1 to item 12, which stands in row 8 + 11 = 19.
  for (int i = 1; i < 12; ++i) s.keys.press(keys::kDown);
  s.keys.check([&] { expectPage("Kill", "Search Users", 19); });  // Upgrade Security
  s.keys.press(keys::kDown);
  s.keys.check([&] { expectPage("Kill", "Search Users", 20); });  // User List, still on the first page
  // From item 13 to item 16, one past the 15 rows: the page moves by one line to items 2 to 16 and
  // the bar stays in row 22.
  s.keys.press({keys::kDown, keys::kDown, keys::kDown});
  s.keys.check([&] { expectPage("Pack", "User Alias List", 22); });  // leaving item 15 scrolls
  // Six presses reach item 22, the last; the page is then items 8 to 22.
  for (int i = 16; i < 22; ++i) s.keys.press(keys::kDown);
  s.keys.check([&] { expectPage("Global Flag Reset", "Quit", 22); });
  s.keys.press(keys::kDown);
  s.keys.check([&] { expectPage("Global Flag Reset", "Quit", 22); });  // no wrap: 22 items, 15 visible
  s.keys.press(keys::kHome);
  s.keys.check([&] { expectPage("Kill", "Search Users", 8); });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
  EXPECT_TRUE(s.keys.finished());
}

TEST(FrontEnd, AfterFourMinutesAtPressAnyKeyOrInAMenuTheSaverRunsAndItsKeyDoesNotAct) {
  ReportTestBbs t;
  // The user files are created, though empty, because this test needs a command that returns to
  // the menu; one that ends in the error trap ends the program after its prompt.
  for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"}) writeHostFile(t.bbs.bbsDir() + name, "");
  ::fixture::ScriptedConsole s;
  auto expectSaver = [&] {
    // The leading blank tells the saver from the command's own prompt, which has the same words
    // but starts in column 1.
    EXPECT_EQ(s.text(1, 1, 18), " Press any key ...");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(s.text(row), std::string(80, ' '));
  };
  s.keys.press(keys::kEnter);
  // Ten presses lead to item 11, in row 8 + 10 = 18.
  for (int i = 1; i < 11; ++i) s.keys.press(keys::kDown);
  s.keys.press(keys::kEnter);  // Global Color Reset, on the cleared screen
  s.keys.check([&] { EXPECT_TRUE(onScreen(s, "Press any key ...")); });
  // Exactly the delay in kScreenSaverDelayMilliseconds, so the saver has to start when the limit
  // is reached, not after it.
  s.keys.idle(240'000);
  s.keys.check(expectSaver);
  s.keys.type("x");  // ends the saver only
  s.keys.check([&] {
    EXPECT_TRUE(onScreen(s, "Press any key ..."));
    EXPECT_FALSE(onScreen(s, "\xB3 User Base")) << "still at the prompt";
  });
  // A second key is needed, since the first one was used up by ending the saver.
  s.keys.type("y");
  s.keys.check([&] {
    EXPECT_EQ(s.text(18, 31, 48), "Global Color Reset");
    EXPECT_EQ(s.attribute(18, 31), 113);
  });
  s.keys.idle(240'000);
  s.keys.check(expectSaver);
  // If this Enter got through to the menu, the command would run again and its prompt would be on
  // the screen at the next check.
  s.keys.press(keys::kEnter);  // would run the item
  s.keys.check([&] {
    EXPECT_EQ(s.text(18, 31, 48), "Global Color Reset");
    EXPECT_EQ(s.attribute(18, 31), 113) << "the menu waits on its item";
    EXPECT_FALSE(onScreen(s, "Press any key ..."));
  });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
  EXPECT_TRUE(s.keys.finished());
}

TEST(FrontEnd, ACommandEndedByTheErrorTrapKeepsItsLineOnScreenUntilAKeyAndThenEndsTheProgram) {
  ReportTestBbs t;  // no user base: PACK fails through the error trap
  ::fixture::ScriptedConsole s;
  s.keys.press(keys::kEnter).press(keys::kDown).press(keys::kEnter);  // User Base, Pack
  s.keys.check([&] {
    EXPECT_TRUE(onScreen(s, "Error 53 occurred in module USERS.  See manual for details."));
    EXPECT_TRUE(onScreen(s, "Press any key ..."));
  });
  s.keys.type("x");
  try {
    runMenuFrontEnd(s.console);
    // Reached only if the front end returns normally; the error trap has to end it with a
    // ProgramExit instead.
    ADD_FAILURE() << "the program goes on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_TRUE(s.keys.finished());
  // The screen stays as the command left it (not the main frame put back): its
  // lines above the cursor are what the terminal given back shows.
  ScreenBuffer left;
  left.clear(0x07);
  left.write(1, 1, "Packing User Base", 0x07);
  // The underline is as long as the heading: "Packing User Base" has 17 characters.
  left.write(2, 1, std::string(17, '\xC4'), 0x07);
  left.write(3, 1, "Error 53 occurred in module USERS.  See manual for details.", 0x07);
  left.write(4, 1, "Press any key ...", 0x07);
  EXPECT_TRUE(s.console.screen == left);
  EXPECT_EQ(s.console.screen.cursorRow(), 4);
  // The prompt has 17 characters from column 1, so the cursor waits in column 18.
  EXPECT_EQ(s.console.screen.cursorColumn(), 18);
}

// Through a dialog and a command whose file is viewed afterwards (the item
// that copies and views what the command wrote): the same.
TEST(FrontEnd, ACommandOfADialogEndedByTheErrorTrapLeavesItsOwnScreen) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  // The form has two fields: the first "\r" goes on to the security field and the second completes
  // the form.
  s.keys.type("fc").type("C:\\NOPE\\DIRS.TXT\r").type("10\r");  // Files Base, Create D/L Dir List
  s.keys.check([&] { EXPECT_TRUE(onScreen(s, "Press any key ...")); });
  s.keys.type("x");
  EXPECT_THROW(runMenuFrontEnd(s.console), ProgramExit);
  EXPECT_TRUE(s.keys.finished());
  std::vector<std::string> rows;
  // Rows are read 80 columns wide, so the padding is cut off before they are compared with the
  // short expected texts.
  for (int row = 1; row <= 9; ++row) rows.push_back(trimTrailingBlanks(s.text(row)));
  EXPECT_EQ(rows, (std::vector<std::string>{"File Request Directories", std::string(24, '\xC4'),
                                            "Writing C:\\NOPE\\DIRS.TXT", "Security: 10", "",
                                            "FLSEARCH.BBS not found.", "",
                                            "Error 76 occurred in module FILES.  See manual for details.",
                                            "Press any key ..."}));
  // The rest of the screen has to be blank, so neither the dialog nor the main frame was put back.
  for (int row = 10; row <= kScreenRows; ++row) EXPECT_EQ(s.text(row), std::string(80, ' ')) << row;
}

TEST(FrontEnd, MonochromeDrawsEveryScreenWhiteOnBlackWithAReverseBarAndNoShadows) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s(VideoMode::kMonochrome);
  s.keys.check([&] {
    EXPECT_EQ(s.attribute(1, 1), 0x07) << "the main screen";
    EXPECT_EQ(s.attribute(2, 3), 0x07) << "the clock";
    // 112 is 0x70, the normal 0x07 with foreground and background exchanged.
    EXPECT_EQ(s.attribute(10, 35), 112) << "the bar";
    EXPECT_EQ(s.attribute(11, 35), 7);
    EXPECT_EQ(s.attribute(20, 34), 0x07) << "no shadow";
  });
  s.keys.press(keys::kEnter).press(keys::kEnter);  // User Base, Kill
  s.keys.check([&] {
    EXPECT_EQ(s.text(9, 29, 42), "Low Security: ");
    EXPECT_EQ(s.attribute(9, 29), 0x07);
    EXPECT_EQ(s.attribute(18, 28), 0x07) << "no shadow under the dialog";
  });
  s.keys.press(keys::kEsc);
  // Sixteen presses from Kill, where the cancelled dialog left the bar, to item 17.
  for (int i = 1; i < 17; ++i) s.keys.press(keys::kDown);
  s.keys.press(keys::kEnter);  // Limits Report
  s.keys.check([&] {
    EXPECT_EQ(s.text(2, 4, 18), "\xB4 R E P O R T \xC3");
    EXPECT_EQ(s.attribute(2, 4), 0x07);
    EXPECT_EQ(s.attribute(3, 3), 0x07);
    EXPECT_EQ(s.attribute(25, 3), 0x07) << "no shadow under the viewer";
  });
  s.keys.press(keys::kEsc).press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
  EXPECT_TRUE(s.keys.finished());
}

TEST(FrontEnd, QuitInASubmenuReturnsToTheMainMenuOnItsItemAndTheSubmenuOpensAtItsFirstItemAgain) {
  ReportTestBbs t;
  ::fixture::ScriptedConsole s;
  s.keys.press({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter});  // Doors
  // Moves off the first item before quitting, so that the later check can tell a fresh start from
  // a remembered position.
  s.keys.press({keys::kDown, keys::kDown}).type("q");
  s.keys.check([&] {
    EXPECT_EQ(s.text(14, 35, 39), "Doors");
    EXPECT_EQ(s.attribute(14, 35), 113) << "the main menu keeps its item";
  });
  s.keys.press(keys::kEnter);
  s.keys.check([&] {
    // The submenu's first item stands in the same cell as the main menu's, so the text is checked
    // as well as the highlight.
    EXPECT_EQ(s.text(10, 35, 48), "Counter Update");
    EXPECT_EQ(s.attribute(10, 35), 113) << "the submenu starts at its first item";
  });
  s.keys.press(keys::kEsc);
  s.keys.check([&] { EXPECT_EQ(s.attribute(14, 35), 113); });
  s.keys.press(keys::kAltQ);
  EXPECT_EQ(runMenuFrontEnd(s.console), 0);
  EXPECT_TRUE(s.keys.finished());
}

}  // namespace
}  // namespace kt
