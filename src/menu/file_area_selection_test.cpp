/*
 * Runs selectFileArea on a scripted console and compares the screen, the returned area and the
 * remembered place. Keys and screen checks are queued before the call, and a check runs when the
 * menu has used up the keys queued ahead of it, so the order of queueing is the order of events.
 * The fixture points the system configuration at a scratch directory, into which the tests write
 * the area table, and puts the earlier configuration back at the end.
 */
#include "menu/file_area_selection.h"

#include <gtest/gtest.h>

#include "common/system_config.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/file_area_builders.h"
#include "support/host_files.h"
#include "support/screen_search.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

// The column of the menu's items: where its title stands on row 6.
int itemColumn(const ::fixture::ScriptedConsole& scripted) {
  // find counts from 0 and screen columns from 1, hence the + 1. A missing title gives column 0,
  // because npos becomes -1 in the cast.
  return static_cast<int>(scripted.text(6).find("Select File Area")) + 1;
}

class FileAreaSelectionTest : public ::testing::Test {
 protected:
  FileAreaSelectionTest() {
    SystemConfig config;
    config.toolDir = dir_.path() + "/";
    config.bbsDir = dir_.path() + "/";
    setSystemConfig(config);
  }
  ~FileAreaSelectionTest() override { setSystemConfig(previous_); }

  void writeAreas(int count) {
    std::vector<fixture::FileAreaBuilder> areas;
    for (int i = 1; i <= count; ++i)
      areas.push_back({.areaName = "Area " + std::to_string(i), .areaPath = "c:\\files\\area" + std::to_string(i)});
    fixture::writeHostFile(dir_ / "FLSEARCH.BBS", fixture::flsearchBytes(areas));
  }

  testing_platform::ScratchDir dir_;
  // Member initialisers run before the constructor's body, so this copy is taken before the
  // scratch configuration is set.
  SystemConfig previous_ = systemConfig();
  FileAreaSelectionState remembered_;
};

TEST_F(FileAreaSelectionTest, ChosenAreaComesBackWithItsPathsAndIsHighlightedNextTime) {
  // Only Games names a list file of its own. For the others the list path is expected to be
  // FILES.BBS in the area's directory, and the paths are expected back in upper case.
  std::vector<fixture::FileAreaBuilder> areas = {
      {.areaName = "Uploads", .areaPath = "c:\\files\\uploads"},
      {.areaName = "Games", .areaPath = "C:\\FILES\\GAMES", .listPath = "c:\\lists\\games.lst"},
      {.areaName = "Communications Programs", .areaPath = "D:\\COMMS"},
      {.areaName = "Sysop Only", .areaPath = "C:\\FILES\\SYSOP"},
  };
  fixture::writeHostFile(dir_ / "FLSEARCH.BBS", fixture::flsearchBytes(areas));
  ::fixture::ScriptedConsole scripted;
  // Longest name 23 characters: left column 40 - 11.5 rounded = 29, all 5 items visible.
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.text(6, 31, 46), "Select File Area");
    EXPECT_EQ(scripted.text(8, 31, 53), "Uploads                ");
    EXPECT_EQ(scripted.attribute(8, 31), 113) << "the first area is highlighted the first time";
    EXPECT_EQ(scripted.text(12, 31, 34), "Quit");
    EXPECT_EQ(scripted.text(13, 29, 55), "\xC0" + std::string(25, '\xC4') + "\xD9");
  });
  // From item 1, two steps down reach the third area. The second call then opens on item 3, so a
  // single step up gives Games.
  scripted.keys.press({keys::kDown, keys::kDown, keys::kEnter});
  SelectedArea chosen = selectFileArea(scripted.console, remembered_);
  EXPECT_EQ(chosen.name, "Communications Programs");
  EXPECT_EQ(chosen.listPath, "D:\\COMMS\\FILES.BBS");
  EXPECT_EQ(chosen.directory, "D:\\COMMS");

  scripted.keys.check([&] {
    EXPECT_EQ(scripted.attribute(10, 31), 113) << "the third area is highlighted again";
    EXPECT_EQ(scripted.attribute(8, 31), 23);
  });
  scripted.keys.press(keys::kUp).press(keys::kEnter);
  chosen = selectFileArea(scripted.console, remembered_);
  EXPECT_EQ(chosen.name, "Games");
  EXPECT_EQ(chosen.listPath, "C:\\LISTS\\GAMES.LST");
  EXPECT_EQ(chosen.directory, "C:\\FILES\\GAMES");
  EXPECT_EQ(remembered_.item, 2);

  // Esc and the letter q both leave with an empty name, and neither may touch the remembered item
  // 2.
  scripted.keys.press(keys::kEsc);
  EXPECT_EQ(selectFileArea(scripted.console, remembered_).name, "");
  scripted.keys.type("q");
  EXPECT_EQ(selectFileArea(scripted.console, remembered_).name, "");
  EXPECT_EQ(remembered_.item, 2) << "leaving keeps the last chosen area";
  EXPECT_TRUE(scripted.keys.finished());
}

TEST_F(FileAreaSelectionTest, LongTableScrollsAndKeepsItsPage) {
  writeAreas(30);
  ::fixture::ScriptedConsole scripted;
  // Longest name 7 characters: left column 40 - 3.5 rounded = 37, items from column 39.
  scripted.keys.check([&] {
    EXPECT_EQ(itemColumn(scripted), 39);
    EXPECT_EQ(scripted.text(22, 39, 45), "Area 15") << "15 rows visible";
    EXPECT_EQ(scripted.text(23, 37, 37), "\xC0") << "the box ends at row 5 + 15 + 3";
  });
  // Page down moves the page from item 1 to item 16, and one step down highlights item 17. On the
  // next call item 16 therefore stands on row 8 and the bar on row 9. The page is kept because 31
  // items in 15 rows allow a first item of up to 17.
  scripted.keys.press(keys::kPgDn).press(keys::kDown).press(keys::kEnter);
  EXPECT_EQ(selectFileArea(scripted.console, remembered_).name, "Area 17");
  EXPECT_EQ(remembered_.item, 17);
  EXPECT_EQ(remembered_.firstVisible, 16);
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.text(8, 39, 45), "Area 16");
    EXPECT_EQ(scripted.attribute(9, 39), 113);
  });
  scripted.keys.press(keys::kEsc);
  EXPECT_EQ(selectFileArea(scripted.console, remembered_).name, "");
  EXPECT_EQ(remembered_.firstVisible, 1) << "leaving resets the first visible item";
  EXPECT_EQ(remembered_.item, 17);
}

TEST_F(FileAreaSelectionTest, RememberedPlaceThatNoLongerFitsStartsAtTheTop) {
  // The bar's row is 8 + item - first visible item: 12 on a page from 7 gives row 13, and 20 gives
  // row 21. In the second case the page 10 is refused but item 3 is kept, so the bar is on row 8 +
  // 3 - 1 = 10. The blank at the end of "Area 1 " tells it from Area 10 and above.
  struct Case {
    int areas, item, firstVisible;
    int highlightedRow;  // row of the bar, the menu's items starting at row 8
    std::string firstShown;
  } cases[] = {
      {5, 9, 1, 8, "Area 1 "},     // the area chosen last is gone
      {20, 3, 10, 10, "Area 1 "},  // 21 items, 15 rows: the last full page starts at item 7
      {20, 12, 7, 13, "Area 7 "},  // still fits
      {20, 20, 7, 21, "Area 7 "},  // the last area on the last full page
  };
  for (const Case& c : cases) {
    // The table file is written again for each case, which works because selectFileArea loads it
    // on every call.
    writeAreas(c.areas);
    remembered_ = {c.item, c.firstVisible};
    ::fixture::ScriptedConsole scripted;
    scripted.keys.check([&] {
      const int column = itemColumn(scripted);
      EXPECT_EQ(scripted.text(8, column, column + 6), c.firstShown) << c.item;
      EXPECT_EQ(scripted.attribute(c.highlightedRow, column), 113) << c.item;
    });
    scripted.keys.press(keys::kEsc);
    selectFileArea(scripted.console, remembered_);
  }
}

TEST_F(FileAreaSelectionTest, WithoutAnAreaTableTheLoadersMessageIsShownAndOnlyQuitOffered) {
  ::fixture::ScriptedConsole scripted;
  // The first Enter closes the message box and the second one takes Quit, which is item 1 here and
  // so lies beyond the empty table. The title of 16 characters sets the box's width, 16 + 2 = 18
  // inside, since there are no names.
  scripted.keys.check([&] { EXPECT_TRUE(fixture::screenHolds(scripted, "FLSEARCH.BBS not found.")); }).press(keys::kEnter);
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.text(8, 42, 45), "Quit") << "no names: left column 40";
    EXPECT_EQ(scripted.text(9, 40, 59), "\xC0" + std::string(18, '\xC4') + "\xD9");
    EXPECT_FALSE(fixture::screenHolds(scripted, "FLSEARCH.BBS not found."));
  });
  scripted.keys.press(keys::kEnter);
  EXPECT_EQ(selectFileArea(scripted.console, remembered_).name, "");
  EXPECT_TRUE(scripted.keys.finished());
}

}  // namespace
}  // namespace kt
