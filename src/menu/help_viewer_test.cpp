/*
 * Runs showHelpViewer on small help files in a scratch program directory and looks at the window
 * through checks placed between keys. Each script ends with the Esc that closes the window or the
 * message box, since the call would not return without it. Line numbers in the topics make the
 * visible part easy to read off rows 5 and 21, the first and last text rows. Printing goes to a
 * shell script that keeps what it receives.
 */
#include "menu/help_viewer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "menu/colours.h"
#include "menu/printer.h"
#include "support/host_files.h"
#include "support/scratch_program_dir.h"
#include "support/screen_search.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

const std::string kLine(1, '\xC4');
const std::string kLeftEnd(1, '\xB4');   // ┤
const std::string kRightEnd(1, '\xC3');  // ├

std::string numberedLines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// A help file with a topic "twenty" of 20 lines, a short topic, a long line
// and a default topic.
std::string helpFile() {
  // Twenty lines are three more than the window's 17 rows, enough to tell a scroll by one line
  // from a jump to the end. The line of 84 characters tests the cut at 74.
  return "KTOOL front-end help\r\n*twenty*\r\n" + numberedLines(1, 20) + "*end*\r\n" +
         fixture::crlfLines({"*kill users*", "Removes users.", std::string(80, 'x') + "TAIL", "*end*", "*default*",
                             "No help on this.", "*end*"});
}

class HelpViewerTest : public ::testing::Test {
 protected:
  HelpViewerTest() { home_.write("ktool.h02", helpFile()); }

  // Row 5 and row 21 of the text area after the keys (then Esc).
  std::pair<std::string, std::string> shownAfter(std::initializer_list<Key> keys, const std::string& topic = "twenty") {
    ::fixture::ScriptedConsole scripted;
    std::pair<std::string, std::string> shown;
    // The check stands between the tested keys and Esc, because the rows are restored once the
    // window closes.
    scripted.keys.press(keys).check([&] {
      shown = {trimmed(scripted.text(5, 4, 77)), trimmed(scripted.text(21, 4, 77))};
    });
    scripted.keys.press(keys::kEsc);
    showHelpViewer(scripted.console, topic);
    return shown;
  }
  static std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  fixture::ScratchProgramDir home_;
};

TEST_F(HelpViewerTest, FrameBordersTextAndShadowInColour) {
  ::fixture::ScriptedConsole scripted;
  // A colour the window does not use, so that untouched cells can be told from frame, text and
  // shadow.
  scripted.console.screen.clear(attributeOf(7, 1));
  const ScreenBuffer before = scripted.console.screen;
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.text(4, 2, 79), "\xDA" + kLine + kLeftEnd + " H E L P " + kRightEnd +
                                           [] { std::string s; for (int i = 0; i < 59 - 10; ++i) s += kLine; return s; }() +
                                           kLeftEnd + " KILL USERS " + kRightEnd + kLine + "\xBF");
    EXPECT_EQ(scripted.text(5, 2, 79), "\xB3 Removes users." + std::string(60, ' ') + " \xB3");
    EXPECT_EQ(scripted.text(6, 4, 77), std::string(74, 'x')) << "a line is cut to 74 characters";
    EXPECT_EQ(scripted.text(7, 2, 79), "\xB3" + std::string(76, ' ') + "\xB3");
    EXPECT_EQ(scripted.text(21, 2, 79), "\xB3" + std::string(76, ' ') + "\xB3");
    std::string bottom = "\xC0" + kLine + kLeftEnd + " [Esc]=quit [F10]=print " + kRightEnd;
    while (bottom.size() < 44) bottom += kLine;
    // The first 44 characters fill columns 2-45, which puts the second label at column 46.
    bottom += kLeftEnd + " [Up/Down Cursor]=scroll text " + kRightEnd + kLine + "\xD9";
    EXPECT_EQ(scripted.text(22, 2, 79), bottom);
    EXPECT_EQ(scripted.attribute(5, 4), attributeOf(0, 7));
    EXPECT_EQ(scripted.attribute(4, 2), attributeOf(0, 7));
    EXPECT_EQ(scripted.attribute(23, 3), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(23, 80), kShadowAttribute);
    // The shadow is set off from the frame: it starts at column 3 here, and column 80 has none
    // beside the top row.
    EXPECT_EQ(scripted.attribute(23, 2), attributeOf(7, 1));
    EXPECT_EQ(scripted.attribute(5, 80), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(22, 80), kShadowAttribute);
    EXPECT_EQ(scripted.attribute(4, 80), attributeOf(7, 1));
    EXPECT_EQ(scripted.text(3), std::string(80, ' '));
  });
  scripted.keys.press(keys::kEsc);
  // Capitals and trailing blanks must not matter: the topic is stored in small letters, and the
  // border shows it trimmed and in capitals.
  showHelpViewer(scripted.console, "Kill Users  ");
  EXPECT_TRUE(scripted.keys.finished());
  EXPECT_TRUE(scripted.console.screen == before) << "rows 4-23 are put back";
}

TEST_F(HelpViewerTest, MonochromeIsWhiteOnBlackWithoutShadow) {
  ::fixture::ScriptedConsole scripted(VideoMode::kMonochrome);
  // Reverse cells in the background would show a shadow if one were painted.
  scripted.console.screen.clear(0x70);
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.attribute(5, 4), kWhiteOnBlack);
    EXPECT_EQ(scripted.attribute(4, 4), kWhiteOnBlack);
    EXPECT_EQ(scripted.attribute(23, 3), 0x70);
    EXPECT_EQ(scripted.attribute(10, 80), 0x70);
  });
  scripted.keys.press(keys::kEsc);
  showHelpViewer(scripted.console, "kill users");
}

TEST_F(HelpViewerTest, ScrollingATwentyLineTopic) {
  struct Case {
    const char* name;
    std::initializer_list<Key> keys;
    std::string row5, row21;
  } cases[] = {
      {"opening", {}, "Line 1", "Line 17"},
      {"PgDn from the top shows the last 17", {keys::kPgDn}, "Line 4", "Line 20"},
      {"End", {keys::kEnd}, "Line 4", "Line 20"},
      {"Down", {keys::kDown}, "Line 2", "Line 18"},
      {"Down stops at the last line", {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown}, "Line 4", "Line 20"},
      {"Up at the top does nothing", {keys::kUp}, "Line 1", "Line 17"},
      {"Up after End", {keys::kEnd, keys::kUp}, "Line 3", "Line 19"},
      {"PgUp goes back to line 1 at most", {keys::kEnd, keys::kPgUp}, "Line 1", "Line 17"},
      {"Home", {keys::kEnd, keys::kHome}, "Line 1", "Line 17"},
      {"other keys do nothing", {Key::of('x'), keys::kF1, keys::kEnter}, "Line 1", "Line 17"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownAfter(c.keys), std::make_pair(c.row5, c.row21)) << c.name;
  }
}

TEST_F(HelpViewerTest, ScrollingLeavesTheFrameAlone) {
  ::fixture::ScriptedConsole scripted;
  ScreenBuffer opened;
  // Down and Up lead back to the first page, so each row from the top border to the shadow must
  // read as it did on opening.
  scripted.keys.check([&] { opened = scripted.console.screen; }).press({keys::kDown, keys::kUp}).check([&] {
    for (int row = 4; row <= 23; ++row) EXPECT_EQ(scripted.text(row), std::string(opened.rowText(row))) << row;
  });
  scripted.keys.press(keys::kEsc);
  showHelpViewer(scripted.console, "twenty");
}

TEST_F(HelpViewerTest, LongTopicScrollsToItsEnd) {
  // The last page of 450 lines starts at 450 - 17 + 1 = 434.
  home_.write("ktool.h02", "*long*\r\n" + numberedLines(1, 450) + "*end*\r\n");
  EXPECT_EQ(shownAfter({keys::kEnd}, "long"), std::make_pair(std::string("Line 434"), std::string("Line 450")));
}

TEST_F(HelpViewerTest, UnknownTopicShowsTheDefaultOneAndWithoutItAnEmptyPage) {
  EXPECT_EQ(shownAfter({}, "no such topic").first, "No help on this.");
  // The new file has no default topic, so nothing is left to fall back on and the page stays
  // blank.
  home_.write("ktool.h02", "*twenty*\r\n" + numberedLines(1, 20) + "*end*\r\n");
  EXPECT_EQ(shownAfter({}, "no such topic"), std::make_pair(std::string(), std::string()));
}

TEST_F(HelpViewerTest, MissingHelpFileGivesAMessageBox) {
  std::remove(home_.path("ktool.h02").c_str());
  ::fixture::ScriptedConsole scripted;
  const ScreenBuffer before = scripted.console.screen;
  // Esc answers the message box. No second Esc is needed, as the viewer returns without opening
  // its window.
  scripted.keys.check([&] { EXPECT_TRUE(fixture::screenHolds(scripted, "Can't Find Help File!")); }).press(keys::kEsc);
  showHelpViewer(scripted.console, "main menu");
  EXPECT_TRUE(scripted.keys.finished());
  EXPECT_TRUE(scripted.console.screen == before);
}

TEST_F(HelpViewerTest, F10PrintsTheTopicWithTheFooter) {
  const std::string printed = home_.path("printed.txt");
  // Stands in for the printer: it copies its input to a file the test can read. It has to be made
  // executable before it can be run.
  home_.write("printer.sh", "#!/bin/sh\ncat > '" + printed + "'\n");
  ::chmod(home_.path("printer.sh").c_str(), 0755);
  testing_platform::ScopedVariable printer("KTOOL_PRINTER", home_.path("printer.sh"));

  ::fixture::ScriptedConsole scripted;
  // The printing box comes and goes while no key is read, so a scripted check cannot see it. The
  // display is handed the screens as they are shown and notes the box there.
  struct Spy : public NullDisplay {
    bool sawBox = false;
    void show(const ScreenBuffer& screen) override {
      if (std::string(screen.rowText(10)).find("PRINTING NOW ...") != std::string::npos) sawBox = true;
    }
  } spy;
  // Shares the script's keys and clock but has its own display and screen, so the checks look at
  // this console.
  Console console(scripted.keys, spy, scripted.clock, VideoMode::kColour80);
  ScreenBuffer beforePrint;
  scripted.keys.check([&] { beforePrint = console.screen; }).press(keys::kF10).check([&] {
    EXPECT_TRUE(console.screen == beforePrint) << "the box is gone after printing";
  });
  scripted.keys.press(keys::kEsc);
  showHelpViewer(console, "kill users");
  EXPECT_TRUE(spy.sawBox);
  // The printout starts with an empty line, has its lines cut to 74 characters like the window but
  // not padded, and ends with the footer.
  EXPECT_EQ(fixture::readHostFile(printed),
            "\r\nRemoves users.\r\n" + std::string(74, 'x') + "\r\n" + printFooter());
}

}  // namespace
}  // namespace kt
