/*
 * Runs the external menu against real directories and real shell commands, with drives C and D
 * mapped into a scratch directory. Each test writes an external.mnu, queues keys and screen
 * checks, and then calls runExternalMenu, which returns when the script quits the menu or closes
 * the error box. A check queued after a key runs once that key has taken effect, when the next key
 * is asked for. Files left by the commands show whether a utility ran and in which directory.
 */
#include "menu/external_menu.h"

#include <gtest/gtest.h>

#include "menu/colours.h"
#include "platform/env.h"
#include "support/host_files.h"
#include "support/scratch_program_dir.h"
#include "support/screen_search.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

// Drives C and D in the scratch directory, drive C's \BBS current.
class ExternalMenuTest : public ::testing::Test {
 protected:
  fixture::ScratchProgramDir home_;
  // The flag serves only to run this code between its neighbours: members are initialised in
  // order, so the directories are made after home_ exists and before current_ changes into one of
  // them.
  bool drivesMade_ = [this] {
    fixture::makeHostDirs(home_.path("C/BBS"));
    fixture::makeHostDirs(home_.path("D/TOOLS"));
    return true;
  }();
  // Just C and D are mapped, which leaves E for the test of an unknown drive.
  testing_platform::ScopedVariable drives_{"KBBS_DRIVES", "C=" + home_.path("C") + ";D=" + home_.path("D")};
  testing_platform::ScopedWorkingDirectory current_{home_.path("C/BBS")};
};

// Records the screen as it was when the terminal was handed to another program.
struct SuspendSpy : public NullDisplay {
  // Holds the last buffer sent to show, not the console's current one, so a cleared screen is seen
  // here only if it was refreshed before the terminal was handed over.
  ScreenBuffer atSuspend;
  void suspend() override {
    ++suspends;
    atSuspend = shown;
  }
  void show(const ScreenBuffer& screen) override { shown = screen; }
  ScreenBuffer shown;
};

TEST_F(ExternalMenuTest, UtilityOnAnotherDriveRunsInItsDirectoryAndWeStayWhereWeWere) {
  // The first command line holds two more bars, one quoted and one a pipe. It works only if the
  // line is split at the first two bars and the rest is left whole.
  home_.write("external.mnu", fixture::crlfLines({
                                  "Archive Maintenance|D:\\TOOLS|pwd > here.txt; echo 'a|b' | cat >> here.txt",
                                  "Second|C:\\BBS|true",
                              }));
  ::fixture::ScriptedConsole scripted;
  SuspendSpy spy;
  // A console of its own is needed to put the spy in place of the scripted display; keys and clock
  // are shared with the script.
  Console console(scripted.keys, spy, scripted.clock, VideoMode::kColour80);
  console.screen.clear(attributeOf(7, 1));
  const ScreenBuffer before = console.screen;
  const std::string currentBefore = env().currentDirectory();
  ASSERT_EQ(currentBefore, "C:\\BBS");
  // Enter runs the first utility, and the check then sees the menu again. substr counts from 0, so
  // 31 is column 32.
  scripted.keys.press(keys::kEnter).check([&] {
    EXPECT_EQ(std::string(console.screen.rowText(7).substr(31, 18)), "External Utilities") << "the menu is shown again";
  });
  scripted.keys.press(keys::kEsc);
  runExternalMenu(console);
  EXPECT_TRUE(scripted.keys.finished());
  // pwd wrote the host directory behind D:\TOOLS, which proves where the command ran; the second
  // line proves that its bars survived.
  EXPECT_EQ(fixture::readHostFile(home_.path("D/TOOLS/here.txt")), home_.path("D/TOOLS") + "\na|b\n");
  EXPECT_EQ(env().currentDirectory(), currentBefore);
  EXPECT_EQ(spy.suspends, 1);
  // Row 1 must be blank over all 80 columns at the handover.
  EXPECT_EQ(std::string(spy.atSuspend.rowText(1)), std::string(80, ' '));
  EXPECT_EQ(spy.atSuspend.cell(12, 40).attribute, kWhiteOnBlack) << "the utility gets a cleared screen";
  for (int row = 4; row <= kScreenRows; ++row)  // rows 2 and 3 hold the running clock
    EXPECT_EQ(std::string(console.screen.rowText(row)), std::string(before.rowText(row))) << row;
  EXPECT_EQ(console.screen.cell(12, 40).attribute, attributeOf(7, 1));
}

TEST_F(ExternalMenuTest, ADriveAloneIsItsRoot) {
  home_.write("external.mnu", fixture::crlfLines({"CD-ROM Contents|D:|pwd > here.txt"}));
  ::fixture::ScriptedConsole scripted;
  scripted.keys.press({keys::kEnter, keys::kEsc});
  runExternalMenu(scripted.console);
  // The file lies directly in drive D's directory, so "D:" was run as "D:\".
  EXPECT_EQ(fixture::readHostFile(home_.path("D/here.txt")), home_.path("D") + "\n");
}

TEST_F(ExternalMenuTest, MenuListsTheUtilitiesInFileOrderThenQuit) {
  std::string file;
  // Twenty utilities and Quit make 21 items, more than the 14 rows shown, so the list must scroll.
  for (int i = 1; i <= 20; ++i) file += "Tool " + std::to_string(i) + "|C:\\BBS|true\r\n";
  home_.write("external.mnu", file);
  ::fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    EXPECT_EQ(scripted.text(7, 32, 49), "External Utilities");
    EXPECT_EQ(scripted.text(9, 32, 39), "Tool 1  ");
    // The items start on row 9, so the fourteenth is on row 22 and the frame closes on row 23.
    EXPECT_EQ(scripted.text(22, 32, 39), "Tool 14 ") << "14 rows at most";
    EXPECT_EQ(scripted.text(23, 30), "\xC0" + std::string(20, '\xC4') + "\xD9" + std::string(29, ' '));
  });
  // End jumps to the last item, which scrolls Quit into the bottom row; the Enter that follows
  // chooses it.
  scripted.keys.press(keys::kEnd).check([&] { EXPECT_EQ(scripted.text(22, 32, 35), "Quit"); });
  scripted.keys.press(keys::kEnter);
  runExternalMenu(scripted.console);
  EXPECT_TRUE(scripted.keys.finished());
}

TEST_F(ExternalMenuTest, WithoutTheFileOnlyQuitIsOffered) {
  ::fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    // With one item the box has a single row, and its width comes from the 18 characters of the
    // title: columns 30 to 51 with blanks and frame.
    EXPECT_EQ(scripted.text(9, 32, 49), "Quit              ");
    EXPECT_EQ(scripted.text(10, 30, 51), "\xC0" + std::string(20, '\xC4') + "\xD9");
  });
  // A letter chooses the item that starts with it.
  scripted.keys.type("q");
  runExternalMenu(scripted.console);
  EXPECT_TRUE(scripted.keys.finished());
}

TEST_F(ExternalMenuTest, LineWithoutTwoBarsGivesAMessageBoxAndNoMenu) {
  // One bar, an empty line and no bar at all. A good line comes first each time, to show that one
  // bad line rejects the whole file.
  for (const char* bad : {"Archive|C:\\BBS", "", "Just text"}) {
    home_.write("external.mnu", fixture::crlfLines({"Good|C:\\BBS|true", bad}));
    ::fixture::ScriptedConsole scripted;
    scripted.keys.check([&] {
      EXPECT_TRUE(fixture::screenHolds(scripted, "Error in External.Mnu file!")) << bad;
      EXPECT_FALSE(fixture::screenHolds(scripted, "External Utilities")) << bad;
    });
    scripted.keys.press(keys::kEnter);
    runExternalMenu(scripted.console);
    EXPECT_TRUE(scripted.keys.finished()) << bad;
  }
}

TEST_F(ExternalMenuTest, MissingDirectoryIsNamedAndTheMenuComesBack) {
  // Two ways to be missing: D is mapped but has no such directory, and E is not mapped at all.
  home_.write("external.mnu", fixture::crlfLines({"Gone|D:\\NOPE|touch ran.txt", "Unmapped|E:\\X|true"}));
  ::fixture::ScriptedConsole scripted;
  scripted.keys.press(keys::kEnter).check([&] { EXPECT_TRUE(fixture::screenHolds(scripted, "D:\\NOPE not found!")); });
  scripted.keys.press(keys::kEnter).check([&] { EXPECT_EQ(scripted.text(7, 32, 49), "External Utilities"); });
  // The letter takes the second entry without moving to it first.
  scripted.keys.type("u").check([&] { EXPECT_TRUE(fixture::screenHolds(scripted, "E:\\X not found!")); });
  scripted.keys.press({keys::kEnter, keys::kEsc});
  runExternalMenu(scripted.console);
  EXPECT_TRUE(scripted.keys.finished());
  // The directory is checked before the terminal is given away, so a missing one never suspends
  // the display.
  EXPECT_EQ(scripted.display.suspends, 0);
  // Had the command run without changing directory, its file would be here, in the current
  // directory.
  EXPECT_FALSE(fixture::hostFileExists(home_.path("C/BBS/ran.txt")));
}

TEST_F(ExternalMenuTest, AMenuTextTooLongForTheScreenIsCutSoThatTheBoxFits) {
  home_.write("external.mnu", fixture::crlfLines({std::string(60, 'A') + "|C:\\BBS|true"}));
  ::fixture::ScriptedConsole scripted;
  scripted.keys.check([&] {
    // The 60 characters are cut to 47. With a blank and a frame on each side that makes 51
    // columns, so a box starting at column 30 ends exactly at column 80.
    EXPECT_EQ(scripted.text(6, 30, 80), "\xDA" + std::string(49, '\xC4') + "\xBF");
    EXPECT_EQ(scripted.text(9, 30, 80), "\xB3 " + std::string(47, 'A') + " \xB3");
  });
  scripted.keys.press(keys::kEsc);
  runExternalMenu(scripted.console);
  EXPECT_TRUE(scripted.keys.finished());
}

}  // namespace
}  // namespace kt
