/*
 * Drives the complete menu front end with scripted keys, once for each row of a table of items,
 * and compares the drawn screen with expectations written out here. For each row the test first
 * queues key presses and checks in the order they should happen, then starts the front end, which
 * consumes them. A check therefore sees the screen as it stands between two keys. The helpers
 * recompute the dialog and viewer layout from labels, widths and titles, and the console is new
 * for every row while the files on disk are shared.
 */
#include "menu/menu_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/program_exit.h"
#include "menu/front_end.h"
#include "support/door_builders.h"
#include "support/file_area_builders.h"
#include "support/report_test_bbs.h"
#include "support/screen_search.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

using namespace fixture;
using ::fixture::ScriptedConsole;

// A submenu as the main menu opens it.
struct SubmenuPlace {
  std::string title;
  int top, left, rows;
};

// Indexed by the submenu number less one, so the order must be that of the main menu. The rows
// include "Quit" where the whole menu is visible: "Doors" has four items and five rows.
const SubmenuPlace kSubmenus[] = {
    {"User Base", 5, 29, 15},    {"Files Base", 5, 30, 15}, {"Message Base", 7, 29, 5},
    {"System Files", 6, 29, 10}, {"Doors", 7, 33, 5},       {"Miscellaneous", 7, 30, 7},
};

// Describes what the user sees, not the item's ResultPattern. "User Alias List" is a copy-and-view
// item but counts as kReport, because it ends in the same viewer.
enum class Result {
  kDialog,      // a dialog, left with Esc
  kReport,      // the report viewer with `report` as its title (after the dialog, completed with `typed`)
  kScreen,      // the command's output and "Press any key ..."
  kAreas,       // the file-area selection
};

// Rows rely on the order of these members, and those without a dialog stop early and take the
// defaults for the rest.
struct ItemCase {
  int submenu;  // main menu item, 1 = "User Base"
  int item;
  std::string text;
  Result result;
  std::string dialog;  // its title, empty for none
  int top = 0, left = 0;
  std::vector<FormField> fields;
  std::string typed;   // typed into the first field before F10 (report items)
  std::string report;  // the viewer's title
};

using R = Result;

// Spelled out and not read from MenuTree, so a changed title, position, label or width has to be
// changed here as well. An item added in the middle of a submenu shifts the numbers of those after
// it.
const std::vector<ItemCase> kItems = {
    {1, 1, "Kill", R::kDialog, "Kill Users", 7, 27, {{"Low Security: ", 5}, {"High Security: ", 5}, {"Days: ", 3}}},
    {1, 2, "Pack", R::kScreen, ""},
    {1, 3, "Sort", R::kDialog, "Sort User Base", 8, 25, {{"Mode [FLADGETIMS]: ", 4}}},
    {1, 4, "Answer Pack", R::kDialog, "Answer File Pack", 8, 26, {{"Answer File: ", 8}}},
    {1, 5, "ASW -> SysOp Comment", R::kDialog, "ASW -> SysOp Comment", 8, 20, {{"Keyword: ", 20}, {"Answer File: ", 8}}},
    {1, 6, "Global Attr Reset", R::kDialog, "Global Attr Reset", 8, 28, {{"Security:    ", 5}, {"Attribute: ", 2}}},
    {1, 7, "Global Attr Set", R::kDialog, "Global Attr Set", 8, 28, {{"Security:    ", 5}, {"Attribute: ", 2}}},
    {1, 8, "Global Flag Reset", R::kDialog, "Global Flag Reset", 8, 28, {{"Security:   ", 5}, {"Flag:", 2}}},
    {1, 9, "Global Flag Set", R::kDialog, "Global Flag Set", 8, 28, {{"Security:   ", 5}, {"Flag:", 2}}},
    {1, 10, "Global High Msg Reset", R::kDialog, "Global High Msg Reset", 8, 26, {{"Message Number: ", 5}}},
    {1, 11, "Global Color Reset", R::kScreen, ""},
    {1, 12, "Upgrade Security", R::kDialog, "Upgrade Security", 8, 24, {{"Control File: ", 13}}},
    {1, 13, "User List", R::kReport, "User List", 8, 4, {{"Options: ", 55}}, "", "USER LIST"},
    {1, 14, "Find Users", R::kReport, "Find Users", 8, 29, {{"Security: ", 5}, {"Flag: ", 2}, {"Options: ", 3}}, "10",
     "FIND USERS"},
    {1, 15, "Search Users", R::kReport, "Search Users", 8, 18, {{"Search String: ", 20}}, "x", "SEARCH USERS"},
    {1, 16, "User Alias List", R::kReport, "", 0, 0, {}, "", "ALIAS ONLY LIST"},
    {1, 17, "Limits Report", R::kReport, "", 0, 0, {}, "", "LIMITS REPORT"},
    {1, 18, "Lost Carrier Report", R::kReport, "Lost Carrier Report", 8, 30, {{"Entries: ", 5}}, "5",
     "LOST CARRIER REPORT"},
    {1, 19, "Lost Carrier Reset", R::kDialog, "Lost Carrier Reset", 8, 14, {{"User Name: ", 35}}},
    {1, 20, "Kill Msg Comments", R::kScreen, ""},
    {1, 21, "Recover", R::kScreen, ""},

    {2, 1, "View Files Lists", R::kAreas, ""},
    {2, 2, "Kestrel BBS Counter", R::kDialog, "Kestrel BBS Download Counter", 8, 10, {{"Log File: ", 40}}},
    {2, 3, "Bimodem Counter", R::kDialog, "Bimodem Download Counter", 8, 10, {{"Log File: ", 40}}},
    {2, 4, "Front Door Counter", R::kDialog, "Front Door Download Counter", 8, 10, {{"Log File: ", 40}}},
    {2, 5, "DBridge Counter", R::kDialog, "DBridge Download Counter", 8, 10, {{"Log File: ", 40}}},
    {2, 6, "Portal Counter", R::kDialog, "Portal Download Counter", 8, 10, {{"Log File: ", 40}}},
    {2, 7, "Master Files Lists", R::kDialog, "Master Files Lists", 6, 20,
     {{"List File Name: ", 12}, {"New List File Name: ", 12}, {"Security: ", 5}, {"Days: ", 3}}},
    {2, 8, "Sort Files Lists", R::kAreas, ""},
    {2, 9, "Add Unlisted Files", R::kAreas, ""},
    {2, 10, "Pack Files Lists", R::kAreas, ""},
    {2, 11, "Hurl Files", R::kDialog, "Hurl File", 8, 4, {{"Source: ", 51}, {"Destination: ", 8}}},
    {2, 12, "Local File Attach", R::kDialog, "Local File Attach", 8, 11,
     {{"User: ", 35}, {"File: ", 35}, {"Description: ", 35}}},
    {2, 13, "Announce New Files", R::kDialog, "Announce New Files", 8, 24, {{"Msg Board:   ", 3}, {"Exclude File: ", 12}}},
    {2, 14, "Create D/L Dir List", R::kDialog, "Create D/L Dir List File", 8, 14, {{"File Name: ", 35}, {"Security: ", 5}}},
    {2, 15, "Search Files", R::kReport, "Search Files", 8, 14, {{"Search String: ", 30}}, "x", "SEARCH FILES"},
    {2, 16, "Sort Flsearch", R::kDialog, "Sort Flsearch", 8, 30, {{"Sort Mode: ", 3}}},
    {2, 17, "Files Base Info", R::kReport, "", 0, 0, {}, "", "FILES BASE"},

    {3, 1, "Post File", R::kDialog, "Post File To Message Base", 5, 10,
     {{"Board Number: ", 4}, {"File Name: ", 35}, {"To: ", 35}, {"From: ", 35}, {"Subject: ", 35}}},
    {3, 2, "Twit Filter", R::kDialog, "Twit Filter", 8, 12, {{"Options: ", 40}}},
    {3, 3, "Clean Message Headers", R::kScreen, ""},
    {3, 4, "Message Base Info", R::kReport, "", 0, 0, {}, "", "MESSAGE BASE INFO"},

    {4, 1, "Play Yell File", R::kDialog, "Play Yell File", 8, 12, {{"  Yell File: ", 40}}},
    {4, 2, "Pams To BBS List", R::kDialog, "Pams To BBS List", 8, 12, {{"File: ", 40, "BBSAALL.DAT"}, {"State: ", 3}}},
    {4, 3, "Nodelist To BBS List", R::kDialog, "Nodelist To BBS List", 8, 28, {{"Zone:Net: ", 9}}},
    {4, 4, "Trim Log File", R::kDialog, "Trim System Log File", 8, 12, {{"File: ", 40}, {"Days: ", 3}}},
    {4, 5, "Post Node List News", R::kDialog, "Post Node News", 8, 30, {{"Msg Board: ", 3}}},
    {4, 6, "KBBS Last Caller To FD", R::kDialog, "KBBS Last Call To FD", 8, 10, {{"Front Door Directory: ", 30}}},
    {4, 7, "FD Last Caller To KBBS", R::kDialog, "FD Last Call To KBBS", 8, 10, {{"Front Door Directory: ", 30}}},
    {4, 8, "Hide Local Calls", R::kDialog, "Hide Local Calls", 8, 29, {{"New Baud: ", 6}}},
    {4, 9, "View BBS List", R::kReport, "View BBS List", 8, 12, {{"File: ", 40}}, "", "BBS LIST"},

    {5, 1, "Counter Update", R::kDialog, "Update Door Counter", 8, 29, {{"Door Number: ", 3}}},
    {5, 2, "Counter Reset", R::kDialog, "Reset Door Counter", 8, 29, {{"Door Number: ", 3}}},
    {5, 3, "Counter Graph", R::kReport, "", 0, 0, {}, "", "DOOR COUNTERS"},  // one page of graphs
    {5, 4, "Doors Report", R::kReport, "", 0, 0, {}, "", "DOORS REPORT"},

    {6, 1, "System Info", R::kReport, "", 0, 0, {}, "", "SYSTEM INFO"},
    {6, 2, "File Name To Date", R::kDialog, "Rename File With Today's Date", 8, 14, {{"File: ", 40}}},
    {6, 3, "Post Lost Carrier", R::kDialog, "Post Msg To Lost Carrier", 7, 12,
     {{"Log File: ", 35}, {"Text File: ", 35}, {"Board: ", 3}}},
    {6, 4, "Matrix File Request", R::kDialog, "Matrix File Request", 7, 4,
     {{"Attrib: ", 6}, {"Address: ", 15}, {"Files: ", 54}}},
    {6, 5, "Matrix File Attach", R::kDialog, "Matrix File Attach", 7, 4,
     {{"Attrib: ", 6}, {"Address: ", 15}, {"File: ", 54}}},
    {6, 6, "Run Script File", R::kReport, "Run Script File", 8, 10, {{"Script File: ", 40}}, "night.scr", "NIGHT.SCR"},
};

// The character is the horizontal line of the single-line box set in the DOS code page; the
// corners and sides used below come from the same set.
std::string line(int length) { return std::string(static_cast<std::size_t>(length), '\xC4'); }

// The dialog as drawn: its title centred on the top border, every label
// with its blanks, every input frame as wide as its field, the presets.
void expectDialog(const ScriptedConsole& s, const ItemCase& c) {
  // The widest label and the widest field set the size of the whole dialog, even when they belong
  // to different fields.
  int labels = 0, widths = 0;
  for (const FormField& field : c.fields) {
    labels = std::max(labels, static_cast<int>(field.label.size()));
    widths = std::max(widths, field.width);
  }
  const int inner = widths + labels + 8;
  // Adding 0.5 before floor() rounds halves up. For "Kill Users" the longest label has 15
  // characters and the widest field 5, so the inner width is 28 and the title starts at 27 +
  // floor(14 - 5 + 0.5) = 36.
  const int titleColumn = c.left + static_cast<int>(std::floor(inner / 2.0 - c.dialog.size() / 2.0 + 0.5));
  const std::string title = " " + c.dialog + " ";
  EXPECT_EQ(s.text(c.top, titleColumn, titleColumn + static_cast<int>(title.size()) - 1), title);
  EXPECT_EQ(s.text(c.top, c.left, c.left), "\xDA");
  // " [F10]=Done" stands at left + W + L - 3, over the end of " [ESC]=Quit" in a narrow dialog.
  const int bottom = c.top + 3 * static_cast<int>(c.fields.size()) + 1;
  // The order of the two replacements matters, as the second wins where they meet. With "Entries:
  // " and width 5 the F10 text starts at index 14 - 3 = 11, which is the last character of the Esc
  // text.
  std::string border = "\xC0" + line(inner) + "\xD9";
  border.replace(1, 11, " [ESC]=Quit");
  border.replace(static_cast<std::size_t>(widths + labels - 3), 11, " [F10]=Done");
  EXPECT_EQ(s.text(bottom, c.left, c.left + inner + 1), border);
  for (std::size_t i = 0; i < c.fields.size(); ++i) {
    const FormField& field = c.fields[i];
    // Each field takes three rows: frame top, value and frame bottom. The first value is thus two
    // rows below the dialog's top, the second five.
    const int row = c.top + 3 * static_cast<int>(i + 1) - 1, frame = c.left + labels + 3;
    SCOPED_TRACE(field.label);
    // Shorter labels are padded to the longest one, so the input frames start in the same column.
    EXPECT_EQ(s.text(row, c.left + 1, c.left + labels + 2), " " + field.label + std::string(labels - field.label.size() + 1, ' '));
    EXPECT_EQ(s.text(row - 1, frame, frame + field.width + 3), "\xDA" + line(field.width + 2) + "\xBF");
    // Padded to the full field width, so the check also proves that nothing is left over behind a
    // preset or in an empty field.
    std::string value = field.value;
    value.resize(static_cast<std::size_t>(field.width), ' ');
    EXPECT_EQ(s.text(row, frame, frame + field.width + 3), "\xB3 " + value + " \xB3");
  }
}

// The title is right-aligned: its box always ends in column 77 and its start moves left with the
// length. "USER LIST" has nine characters and starts at 74 - 9 = 65.
void expectViewerTitled(const ScriptedConsole& s, const std::string& title) {
  EXPECT_EQ(s.text(2, 4, 18), "\xB4 R E P O R T \xC3");
  const int start = 74 - static_cast<int>(title.size());
  EXPECT_EQ(s.text(2, start, 77), "\xB4 " + title + " \xC3");
}

TEST(MenuTree, EveryItemOpensItsDialogOrShowsItsResultAndTheSubmenuComesBackOnIt) {
  ReportTestBbs t;
  // One file area gives the selection something to show, and one door keeps the graphs to a single
  // page, so one Esc is enough to leave them.
  writeHostFile(t.bbs.bbsDir() + "FLSEARCH.BBS", flsearchBytes({{.areaName = "Uploads", .areaPath = "C:\\UP"}}));
  writeHostFile(t.bbs.bbsDir() + "DOORCFG.BBS", doorTable({DoorRecordBuilder("Tetris").counter(5)}));
  for (const char* name : {"USERS.BBS", "KUSERS.BBS", "LASTREAD.BBS", "NAMEIDX.BBS"}) writeHostFile(t.bbs.bbsDir() + name, "");
  for (const ItemCase& c : kItems) {
    SCOPED_TRACE(c.text);
    const SubmenuPlace& menu = kSubmenus[c.submenu - 1];
    const int itemColumn = menu.left + 2;
    // Moving down scrolls just as far as needed, which leaves the item on the last visible row.
    // Item 21 in 15 rows makes item 7 the first visible one and puts the highlight on screen row 5
    // + 3 + 21 - 7 = 22.
    const int firstVisible = std::max(1, c.item - menu.rows + 1);
    const int itemRow = menu.top + 3 + c.item - firstVisible;
    ScriptedConsole s;
    // The highlight starts on the first entry, so one press fewer than the number is needed; the
    // same holds inside the submenu below.
    for (int i = 1; i < c.submenu; ++i) s.keys.press(keys::kDown);
    s.keys.press(keys::kEnter);
    s.keys.check([&] { EXPECT_EQ(s.text(menu.top + 1, itemColumn, itemColumn + menu.title.size() - 1), menu.title); });
    for (int i = 1; i < c.item; ++i) s.keys.press(keys::kDown);
    // Queued twice, before the item is opened and after it is left. The second time proves that
    // runCommandMenu() doesn't reset the highlight between items.
    auto expectOnItem = [&] {
      EXPECT_EQ(s.text(itemRow, itemColumn, itemColumn + c.text.size() - 1), c.text);
      EXPECT_EQ(s.attribute(itemRow, itemColumn), 113) << "highlighted";
    };
    s.keys.check(expectOnItem);
    s.keys.press(keys::kEnter);
    if (!c.dialog.empty()) {
      s.keys.check([&] { expectDialog(s, c); });
      // Esc cancels before the command runs, so items such as "Kill" are tested for their dialog
      // without touching the shared files.
      if (c.result == R::kDialog) s.keys.press(keys::kEsc);
      else s.keys.type(c.typed).press(keys::kF10);
    }
    switch (c.result) {
      case R::kDialog: break;
      case R::kReport:
        s.keys.check([&] { expectViewerTitled(s, c.report); });
        s.keys.press(keys::kEsc);
        break;
      case R::kScreen:
        s.keys.check([&] {
          EXPECT_TRUE(screenHolds(s, "Press any key ..."));
          // Looks for the menu title next to its left border, which would still be there if the
          // output had been written over the menu.
          EXPECT_FALSE(screenHolds(s, "\xB3 " + menu.title)) << "the menu is not on the cleared screen";
        });
        s.keys.type("x");
        break;
      case R::kAreas:
        s.keys.check([&] { EXPECT_EQ(s.text(6, 39, 54), "Select File Area"); });
        // Leaving the selection yields an empty area name, which ends the loop behind these items
        // and brings the submenu back.
        s.keys.press(keys::kEsc);
        break;
    }
    s.keys.check(expectOnItem);
    s.keys.press(keys::kAltQ);
    // An exit thrown by the front end is turned into a failure of this row, so the remaining items
    // are still tried.
    try {
      EXPECT_EQ(runMenuFrontEnd(s.console), 0);
    } catch (const ProgramExit& exit) {
      ADD_FAILURE() << "the program ended with status " << exit.status;
    }
    // Without this, a front end that returned too early would pass, because the checks still in
    // the queue would never have run.
    EXPECT_TRUE(s.keys.finished());
  }
}

}  // namespace
}  // namespace kt
