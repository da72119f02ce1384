/*
 * Tests the report viewer by running viewReport on a console whose keys come from a script. A test
 * writes report.txt into a scratch directory, queues keys and checks, and then calls the viewer; a
 * queued check runs when the viewer has used up the keys before it, so it sees the screen at that
 * moment. Esc at the end of a script lets the viewer return, after which files, beeps and the
 * restored screen can be examined. The printing tests add key sources that answer looks for a
 * waiting key separately, and a printer that is either a recording shell script or an object in
 * the test itself.
 */
#include "menu/report_viewer.h"

#include <gtest/gtest.h>

#include "common/code_page_437.h"
#include "common/text.h"
#include "menu/printout.h"
#include "platform/env.h"
#include "platform/fed_program.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

using testing_platform::ScopedVariable;
using testing_platform::ScopedWorkingDirectory;
using testing_platform::ScratchDir;

// The last line gets its CR LF too, so the result can be compared with a whole file.
std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> numberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// The owner's execute permission lets the script be started as a program of its own, as an editor
// or a print command is.
void makeExecutable(const ScratchDir& dir, const std::string& name, const std::string& script) {
  dir.write(name, "#!/bin/sh\n" + script);
  std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
}

// The order of the members matters: the scratch directory comes first because the working
// directory and KTOOL_HOME point into it, and it is destroyed after they are put back. VISUAL and
// EDITOR are unset, so the settings of the machine running the tests cannot choose the editor.
class ReportViewerTest : public ::testing::Test {
 protected:
  ReportViewerTest() { dir.makeDir("home"); }

  void writeReport(const std::vector<std::string>& lines) { dir.write("report.txt", crlfText(lines)); }
  void view(bool deleteAfterwards = false) { viewReport(scripted.console, "report.txt", "User List", deleteAfterwards); }
  // The window's first row, as far as the report's text goes.
  std::string firstShown() const { return trimTrailingBlanks(shownText(3, 3, 78)); }
  // The characters of a row of the viewer's screen.
  std::string shownText(int row, int left, int right) const {
    // Columns count from 1 and both ends are included: 3 to 78 takes 76 characters from offset 2.
    return std::string(viewed->screen.rowText(row).substr(left - 1, right - left + 1));
  }
  // Looks at the window's first row at this point of the script.
  void expectFirstShown(const std::string& expected, const std::string& what) {
    // The check runs later, inside viewReport, so the strings are captured by value; the caller's
    // temporaries are gone by then.
    scripted.keys.check([this, expected, what] { EXPECT_EQ(firstShown(), expected) << what; });
  }

  ScratchDir dir;
  ScopedWorkingDirectory cwd{dir.path()};
  ScopedVariable home{"KTOOL_HOME", dir / "home"};
  ScopedVariable visual{"VISUAL", std::nullopt};
  ScopedVariable editor{"EDITOR", std::nullopt};
  fixture::ScriptedConsole scripted;
  // The console whose screen firstShown and shownText read. A test that runs the viewer on another
  // console must point this at it, or it would look at the wrong screen.
  const Console* viewed = &scripted.console;
};

TEST_F(ReportViewerTest, AMissingReportGivesAMessageBoxWithItsNameInUpperCase) {
  // The 22 characters of the message, a blank on either side and the two borders make 26 columns,
  // 29 to 54.
  scripted.keys.check([&] { EXPECT_EQ(scripted.text(11, 29, 54), "\xB3 MISSING.TXT not found! \xB3"); })
      .press(keys::kEsc);
  // Removal is asked for although there is no file: the viewer must look before removing, and
  // return as usual.
  viewReport(scripted.console, "missing.txt", "Title", true);
  EXPECT_TRUE(scripted.keys.finished());
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer());
}

TEST_F(ReportViewerTest, DrawsTheFrameTitleKeysAndTheFirstLines) {
  writeReport({"First line", "\xC4\xC4\xC4", "Third"});
  scripted.keys
      .check([&] {
        EXPECT_EQ(scripted.text(1), std::string(80, ' '));
        EXPECT_EQ(scripted.text(2), utf8ToCp437(" ┌─┤ R E P O R T ├") + std::string(46, '\xC4') +
                                        utf8ToCp437("┤ User List ├─┐ "));
        EXPECT_EQ(scripted.text(3), utf8ToCp437(" │First line") + std::string(66, ' ') + utf8ToCp437("│ "));
        EXPECT_EQ(scripted.text(4), utf8ToCp437(" │───") + std::string(73, ' ') + utf8ToCp437("│ "));
        EXPECT_EQ(scripted.text(5, 3, 78), padRight("Third", 76));
        EXPECT_EQ(scripted.text(23), utf8ToCp437(" │") + std::string(76, ' ') + utf8ToCp437("│ "));
        EXPECT_EQ(scripted.text(24), utf8ToCp437(" └─┤ [Esc]=quit [F1]=help [F2]=save [F3]=edit [F4]=search [F10]=print ├───────┘ "));
        EXPECT_EQ(scripted.attribute(3, 3), 0x17) << "white on blue";
        EXPECT_EQ(scripted.attribute(24, 10), 0x17);
        // The frame covers rows 2-24 and columns 2-79. Its shadow lies one row down and one column
        // to the right, so column 2 of row 25 and row 2 of column 80 keep the screen's own
        // attribute 7.
        EXPECT_EQ(scripted.attribute(25, 2), 7);
        for (int column = 3; column <= 80; ++column) EXPECT_EQ(scripted.attribute(25, column), 8) << column;
        for (int row = 3; row <= 25; ++row) EXPECT_EQ(scripted.attribute(row, 80), 8) << row;
        EXPECT_EQ(scripted.attribute(2, 80), 7);
      })
      .press(keys::kEsc);
  view();
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer());
  EXPECT_TRUE(dir.exists("report.txt"));
}

// Both titles go through one console: the first script ends with Esc, and the second is queued
// after that call has returned. "Calls" starts at 74 - 5 = 69 and its part ends at column 77.
TEST_F(ReportViewerTest, TheTitleEndsAtColumnSeventySevenAndNeverCoversTheFramesName) {
  writeReport({"x"});
  scripted.keys.check([&] { EXPECT_EQ(scripted.text(2, 69, 80), utf8ToCp437("┤ Calls ├─┐ ")); }).press(keys::kEsc);
  viewReport(scripted.console, "report.txt", "Calls", false);

  // Five more than the 55 characters the viewer shows. The title's part then begins at column 19,
  // directly after the frame's name, and the T's fill columns 21 to 75.
  const std::string longTitle(60, 'T');
  scripted.keys
      .check([&] {
        EXPECT_EQ(scripted.text(2, 1, 20), utf8ToCp437(" ┌─┤ R E P O R T ├┤ "));
        EXPECT_EQ(scripted.text(2, 21, 80), std::string(55, 'T') + utf8ToCp437(" ├─┐ "));
      })
      .press(keys::kEsc);
  viewReport(scripted.console, "report.txt", longTitle, false);
}

// The window holds 21 lines, so 22 is the shortest report that can scroll, and by one line. In 95
// lines PgDn goes 1, 21, 41, 61 and then to 75, the top of the last window; PgUp from there gives
// 55. In 2000 lines the last window starts at 2000 - 21 + 1 = 1980.
TEST_F(ReportViewerTest, ScrollsWithinTheReport) {
  struct Case {
    const char* what;
    int lines;
    std::vector<Key> keys;
    std::string first;
  } cases[] = {
      {"21 lines cannot scroll down", 21, {keys::kDown, keys::kPgDn}, "line 1"},
      {"Ctrl+End on 21 lines shows line 1", 21, {keys::kCtrlEnd}, "line 1"},
      {"down while the last line is below", 22, {keys::kDown}, "line 2"},
      {"down stops at the last line", 22, {keys::kDown, keys::kDown}, "line 2"},
      {"up stops at line 1", 22, {keys::kUp}, "line 1"},
      {"page down", 95, {keys::kPgDn}, "line 21"},
      {"page down near the end shows the last 21", 95, {keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn}, "line 75"},
      {"page up", 95, {keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgDn, keys::kPgUp}, "line 55"},
      {"page up stops at line 1", 95, {keys::kDown, keys::kPgUp}, "line 1"},
      {"Ctrl+End", 95, {keys::kCtrlEnd}, "line 75"},
      {"Ctrl+Home", 95, {keys::kCtrlEnd, keys::kCtrlHome}, "line 1"},
      {"more than 1500 lines are all there", 2000, {keys::kCtrlEnd}, "line 1980"},
  };
  for (const Case& c : cases) {
    // Each case gets its own console, so no key or screen content is left over from the case
    // before. The check must read this console, since firstShown looks at the fixture's.
    fixture::ScriptedConsole fresh;
    writeReport(numberedLines(c.lines));
    for (Key key : c.keys) fresh.keys.press(key);
    fresh.keys.check([&] { EXPECT_EQ(trimTrailingBlanks(fresh.text(3, 3, 78)), c.first) << c.what; });
    fresh.keys.press(keys::kEsc);
    viewReport(fresh.console, "report.txt", "Scroll", false);
  }
}

TEST_F(ReportViewerTest, ShowsSeventySixOfTheFirstHundredAndTwentyEightCharacters) {
  std::string line;
  // The characters run from '!' to 'z' without a blank and repeat after 90, more than the window's
  // 76 columns, so a view shifted by one column shows other text. Twelve of the 140 characters lie
  // beyond what the viewer keeps.
  for (int i = 0; i < 140; ++i) line += static_cast<char>('!' + i % 90);
  writeReport({line, "short"});
  const struct {
    Key key;
    int left;
    const char* what;
  } steps[] = {
      {keys::kLeft, 1, "left stops at column 1"},
      {keys::kRight, 2, "one right"},
      {keys::kEnd, 53, "end shows the last 76 of 128"},
      {keys::kRight, 53, "nothing lies right of character 128"},
      {keys::kHome, 1, "home"},
  };
  for (const auto& step : steps) {
    // The steps are queued now and run in one viewer call, each from where the one before ended.
    // `line` and `step` are copied because the check runs after the loop is over.
    scripted.keys.press(step.key).check([this, line, step] {
      const std::size_t from = static_cast<std::size_t>(step.left - 1);
      EXPECT_EQ(scripted.text(3, 3, 78), line.substr(from, 76)) << step.what;
      // Both rows scroll together. From column 53 on, the start is held to 5, the length of
      // "short", which leaves a blank row instead of making substr throw.
      EXPECT_EQ(scripted.text(4, 3, 78), padRight(std::string("short").substr(std::min<std::size_t>(5, from)), 76))
          << step.what;
    });
  }
  scripted.keys.press(keys::kEsc);
  view();
}

TEST_F(ReportViewerTest, LeavingRemovesTheReportWhenAsked) {
  writeReport({"x"});
  scripted.keys.press(keys::kEsc);
  view(true);
  EXPECT_FALSE(dir.exists("report.txt"));
}

// The hang-up ends the viewer with LeaveFrontEnd rather than by Esc. The exception must reach the
// caller, and the report must be removed on its way there.
TEST_F(ReportViewerTest, AHangUpStillRemovesTheReport) {
  writeReport({"x"});
  scripted.keys.hangUp();
  EXPECT_THROW(view(true), LeaveFrontEnd);
  EXPECT_FALSE(dir.exists("report.txt"));
}

TEST_F(ReportViewerTest, OtherKeysAreIgnoredAndFOneShowsTheReportTopic) {
  // Thirty lines are more than the window holds, so a key that wrongly moved the view would be
  // noticed.
  writeReport(numberedLines(30));
  std::vector<std::string> topics;
  scripted.console.showHelp = [&](const std::string& topic) { topics.push_back(topic); };
  scripted.keys.press({Key::of('x'), keys::kF5, keys::kF1});
  expectFirstShown("line 1", "nothing moved");
  scripted.keys.press(keys::kEsc);
  view();
  // One entry shows that x and F5 did not open the help as well.
  EXPECT_EQ(topics, std::vector<std::string>{"report"});
}

TEST_F(ReportViewerTest, SearchFindsTheNextOccurrenceEachTime) {
  std::vector<std::string> lines = numberedLines(60);
  lines[0] += " apple";
  lines[9] += " Apple pie";
  lines[39] += " APPLES";
  writeReport(lines);
  scripted.keys.press(keys::kF4).type("apple\r");
  expectFirstShown("line 1 apple", "the first search starts at the top line");
  scripted.keys.press(keys::kF4)
      .check([&] { EXPECT_EQ(scripted.text(10, 23, 34), "apple       ") << "preset with the last string"; })
      .press(keys::kEnter);
  expectFirstShown("line 10 Apple pie", "F4 again finds the next");
  scripted.keys.press({keys::kF4, keys::kEnter});
  expectFirstShown("line 40 APPLES", "and the next");
  scripted.keys.press({keys::kF4, keys::kEnter})
      .check([&] {
        EXPECT_EQ(scripted.text(11, 35, 48), "\xB3 Not found! \xB3");
        // Both places lie inside the "Searching..." box, which begins at column 33, but left of
        // the message box, which begins at 35. The viewer's own attribute there shows that the
        // first box was removed before the second opened.
        EXPECT_EQ(scripted.attribute(10, 33), 0x17) << "the searching box is gone";
        EXPECT_EQ(scripted.attribute(11, 34), 0x17) << "the searching box is gone";
      })
      .press(keys::kEsc)
      .check([&] { EXPECT_EQ(scripted.text(10, 3, 78), padRight("line 47", 76)); });
  expectFirstShown("line 40 APPLES", "not found leaves the window where it was");
  scripted.keys.press(keys::kF4).type("\x1B");
  expectFirstShown("line 40 APPLES", "a cancelled search does nothing");
  scripted.keys.press(keys::kEsc);
  view();
  EXPECT_TRUE(scripted.keys.finished());
}

TEST_F(ReportViewerTest, SearchSeesLinesBeyondFifteenHundred) {
  std::vector<std::string> lines = numberedLines(3000);
  lines[2499] = "needle";
  writeReport(lines);
  scripted.keys.press(keys::kF4).type("NEEDLE\r");
  expectFirstShown("needle", "found");
  scripted.keys.press(keys::kEsc);
  view();
}

TEST_F(ReportViewerTest, SaveCopiesTheReportWithBlanksAsUnderscores) {
  writeReport({"one", "two"});
  // A stamp in the past tells a copy that keeps the date and time from one stamped when it was
  // written.
  env().setFileStamp("report.txt", DateTime{2021, 3, 4, 5, 6, 8});
  scripted.keys.press(keys::kF2).type("my copy.txt\r").press(keys::kEsc);
  view();
  EXPECT_EQ(dir.read("my_copy.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(env().fileStamp("my_copy.txt"), (DateTime{2021, 3, 4, 5, 6, 8}));
  EXPECT_TRUE(scripted.keys.finished());
}

// The directory in the typed name does not exist, so the copy fails. The first Esc closes the
// message box and the second leaves the viewer.
TEST_F(ReportViewerTest, ACopyThatFailsSaysSo) {
  writeReport({"one"});
  scripted.keys.press(keys::kF2)
      .type("nodir\\x.txt\r")
      .check([&] { EXPECT_EQ(scripted.text(11, 31, 53), "\xB3 Error copying file! \xB3"); })
      .press(keys::kEsc)
      .press(keys::kEsc);
  view();
  EXPECT_TRUE(scripted.keys.finished());
}

TEST_F(ReportViewerTest, EditRunsTheEditorOnTheFileKeepsItsStampAndShowsItAgain) {
  writeReport(numberedLines(40));
  const DateTime stamp{2020, 1, 2, 3, 4, 6};
  env().setFileStamp("report.txt", stamp);
  // The script writes its arguments with a bar after each, then adds a line to its second
  // argument. That one is the report, because "--wait" from EDITOR comes first.
  makeExecutable(dir, "editor.sh", "printf '%s|' \"$@\" > \"" + dir / "arguments" + "\"\necho edited >> \"$2\"\n");
  ScopedVariable chosen("EDITOR", dir / "editor.sh" + " --wait");
  scripted.keys.press({keys::kPgDn, keys::kRight, keys::kF3});
  expectFirstShown("line 1", "reloaded from the top");
  // With the added line there are 41, so the last window starts at 41 - 21 + 1 = 21 and row 23
  // shows the new line.
  scripted.keys.press(keys::kCtrlEnd);
  expectFirstShown("line 21", "the edited file has one line more");
  scripted.keys.check([&] { EXPECT_EQ(scripted.text(23, 3, 8), "edited"); }).press(keys::kEsc);
  view();
  // The viewer was given a bare file name, but the editor receives the full path.
  EXPECT_EQ(dir.read("arguments"), "--wait|" + dir / "report.txt" + "|");
  EXPECT_EQ(env().fileStamp("report.txt"), stamp);
  // One editor run hands the terminal over once.
  EXPECT_EQ(scripted.display.suspends, 1);
  EXPECT_EQ(std::filesystem::current_path().string(), dir.path());
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer());
}

// Three rounds, each adding a candidate that comes before those already there: VISUAL, then
// edit.bat in the program directory, then one in the current directory. Each script overwrites
// "ran" with its own word, so the file names the one that ran last.
TEST_F(ReportViewerTest, EditPrefersEditBatAndThenVisual) {
  writeReport({"x"});
  makeExecutable(dir, "visual.sh", "echo visual \"$1\" > \"" + dir / "ran" + "\"\n");
  ScopedVariable chosen("VISUAL", dir / "visual.sh");
  // No such script was made, so "visual" in the file shows that VISUAL is taken before EDITOR.
  ScopedVariable other("EDITOR", dir / "missing.sh");
  scripted.keys.press({keys::kF3, keys::kEsc});
  view();
  EXPECT_EQ(dir.read("ran"), "visual " + dir / "report.txt" + "\n");

  makeExecutable(dir, "home/edit.bat", "echo home \"$1\" > \"" + dir / "ran" + "\"\n");
  scripted.keys.press({keys::kF3, keys::kEsc});
  view();
  EXPECT_EQ(dir.read("ran"), "home " + dir / "report.txt" + "\n") << "edit.bat in the program directory";

  // The name is in upper case here and must be found all the same.
  makeExecutable(dir, "EDIT.BAT", "echo current \"$1\" > \"" + dir / "ran" + "\"\n");
  scripted.keys.press({keys::kF3, keys::kEsc});
  view();
  EXPECT_EQ(dir.read("ran"), "current " + dir / "report.txt" + "\n") << "edit.bat in the current directory first";
}

TEST_F(ReportViewerTest, AnEditorThatCannotStartSaysSo) {
  writeReport({"x"});
  // VISUAL and EDITOR are unset and there is no edit.bat, which leaves vi; a PATH of just the
  // empty program directory keeps it from being found.
  ScopedVariable path("PATH", dir / "home");  // no vi here
  scripted.keys.press(keys::kF3)
      .check([&] { EXPECT_EQ(scripted.text(11, 30, 54), "\xB3 Error running editor! \xB3"); })
      .press({keys::kEsc, keys::kEsc});
  view();
  EXPECT_TRUE(scripted.keys.finished());
}

// Keys from a script, but a look for a waiting key between printed lines finds
// none, or Esc at the given look (counted from 1).
class TypedAhead : public KeySource {
 public:
  explicit TypedAhead(KeySource& script, int escAtLook = 0) : script_(script), escAtLook_(escAtLook) {}
  KeyEvent nextKey(int timeoutMilliseconds) override {
    // A timeout of 0 marks a look that does not wait; other reads take the script's next key.
    // Without this split, the look before the first line would swallow the key meant for the
    // viewer after printing.
    if (timeoutMilliseconds != 0) return script_.nextKey(timeoutMilliseconds);
    // looks_ is raised before it is compared, so the first look is number 1 and the default of 0
    // matches none.
    return ++looks_ == escAtLook_ ? KeyEvent{KeyEvent::kKey, keys::kEsc} : KeyEvent{};
  }

 private:
  KeySource& script_;
  int escAtLook_, looks_ = 0;
};

class ReportPrintTest : public ReportViewerTest {
 protected:
  ReportPrintTest() {
    // Copies its standard input to the file named by its argument, so "printed" holds exactly what
    // the printer received. The file comes into being as soon as the script runs.
    makeExecutable(dir, "record.sh", "cat > \"$1\"\n");
    viewed = &printing;
  }
  // The viewer with no key typed ahead while it prints.
  void viewPrinting() { viewReport(printing, "report.txt", "User List", false); }

  // The command is split at blanks into the script and the file it writes.
  ScopedVariable printer{"KTOOL_PRINTER", dir / "record.sh" + " " + dir / "printed"};
  TypedAhead noKeyWaiting{scripted.keys};
  // Declared after the key source it reads from. It has a screen of its own but shares the display
  // with the scripted console, so beeps are still counted there.
  Console printing{noKeyWaiting, scripted.display, scripted.clock, VideoMode::kColour80};
};

TEST_F(ReportPrintTest, PrintsTheReportWithItsHeadAndFooter) {
  writeReport({"Name       Calls   ", "\xC4\xC4\xC4\xC4\xC4\xC4", "Sysop      12"});
  // The view is moved one column right before printing. The screen loses the N of "Name" but the
  // printout must not, as it is made from the whole lines.
  scripted.keys.press({keys::kRight, keys::kF10});
  expectFirstShown("ame       Calls", "the viewer is shown again as it was");
  scripted.keys.press(keys::kEsc);
  viewPrinting();
  const std::string blanks(36, ' ');
  const std::string rule = "          ------------------------------------------------------\r\n";
  // The blanks at the end of the first line are gone and the line characters have become "-". The
  // footer closes with a form feed.
  EXPECT_EQ(dir.read("printed"), blanks + "User List\r\n" + blanks + "---------\r\n\r\n\r\n" +
                                     "Name       Calls\r\n------\r\nSysop      12\r\n\r\n" + "\r\n" + rule +
                                     "          Created by KESTREL BBS UTILITIES v0.44 \r\n" + rule + "\f");
  EXPECT_TRUE(printing.screen == ScreenBuffer());
}

TEST_F(ReportPrintTest, AReportOfThreePagesIsNumberedTwoAndThree) {
  writeReport(numberedLines(120));
  scripted.keys.press({keys::kF10, keys::kEsc});
  viewPrinting();
  const std::string printed = dir.read("printed");
  EXPECT_NE(printed.find("line 54\r\n\f"), std::string::npos);
  EXPECT_NE(printed.find("Page  2\r\n"), std::string::npos);
  EXPECT_NE(printed.find("line 109\r\n\f"), std::string::npos);
  EXPECT_NE(printed.find("Page  3\r\n"), std::string::npos);
  EXPECT_EQ(printed.find("Page  4"), std::string::npos);
}

TEST_F(ReportPrintTest, EscBeforeTheFirstLineSendsNothing) {
  writeReport(numberedLines(3));
  viewed = &scripted.console;  // Esc is the key waiting when printing starts
  scripted.keys.press(keys::kF10)
      .check([&] { EXPECT_EQ(shownText(10, 30, 49), "\xB3 PRINTING NOW ... \xB3"); })
      .press(keys::kEsc)
      .check([&] { EXPECT_EQ(firstShown(), "line 1") << "the box is gone"; })
      .press(keys::kEsc);
  view();
  // The script would have created the file even for empty input, so its absence shows that no
  // printer was started.
  EXPECT_FALSE(dir.exists("printed"));
}

TEST_F(ReportPrintTest, EscWhilePrintingStopsAfterTheCurrentLineWithoutFooter) {
  writeReport(numberedLines(5));
  TypedAhead keySource(scripted.keys, 3);
  Console console(keySource, scripted.display, scripted.clock, VideoMode::kColour80);
  scripted.keys.press({keys::kF10, keys::kEsc});
  viewReport(console, "report.txt", "User List", false);
  const std::string blanks(36, ' ');
  EXPECT_EQ(dir.read("printed"), blanks + "User List\r\n" + blanks + "---------\r\n\r\n\r\nline 1\r\nline 2\r\n");
}

// A printer that takes a few bytes at a time: every line makes the feeding
// wait, as a full pipe does.
class SlowPrinter : public ProgramFeeds {
 public:
  // The command is noted even when the start is refused, so a test can tell a failed start from
  // one that was not tried.
  std::unique_ptr<FedProgram> start(const std::vector<std::string>& arguments) override {
    command = arguments;
    return startable ? std::make_unique<Program>(*this) : nullptr;
  }
  bool startable = true;
  std::vector<std::string> command;
  std::string printed;
  bool finished = false;

 private:
  struct Program : FedProgram {
    explicit Program(SlowPrinter& printer) : printer_(printer) {}
    std::size_t feed(std::string_view bytes, int) override {
      const std::size_t taken = std::min<std::size_t>(bytes.size(), 3);
      printer_.printed.append(bytes.substr(0, taken));
      return taken;
    }
    bool stoppedReading() const override { return false; }
    int finish() override {
      printer_.finished = true;
      return 0;
    }
    SlowPrinter& printer_;
  };
  // Puts this object in the place of the real program feeds while it exists, so declaring a
  // SlowPrinter in a test is enough to have it used.
  ScopedService<ProgramFeeds> use_{*this};
};

// Esc whenever the front end looks for a waiting key and `pressed` says so
// (once); the other keys from the script.
class EscWhen : public KeySource {
 public:
  EscWhen(KeySource& script, std::function<bool()> pressed) : script_(script), pressed_(std::move(pressed)) {}
  KeyEvent nextKey(int timeoutMilliseconds) override {
    if (timeoutMilliseconds != 0) return script_.nextKey(timeoutMilliseconds);
    // The condition is asked at looks that do not wait, and done_ limits it to one Esc; the
    // script's keys go on as before.
    if (done_ || !pressed_()) return {};
    done_ = true;
    return {KeyEvent::kKey, keys::kEsc};
  }

 private:
  KeySource& script_;
  std::function<bool()> pressed_;
  bool done_ = false;
};

TEST_F(ReportPrintTest, EscWhileASlowPrinterTakesALineStopsAfterThatLineAndTheViewerStays) {
  writeReport(numberedLines(40));
  SlowPrinter printer;
  const std::string blanks(36, ' ');
  const std::string throughLine2 = blanks + "User List\r\n" + blanks + "---------\r\n\r\n\r\nline 1\r\nline 2\r\n";
  // Esc comes while the printer has taken only part of line 3.
  EscWhen keySource(scripted.keys, [&] { return printer.printed.size() > throughLine2.size(); });
  Console console(keySource, scripted.display, scripted.clock, VideoMode::kColour80);
  viewed = &console;
  scripted.keys.press(keys::kF10);
  expectFirstShown("line 1", "the viewer stays after the printout is stopped");
  scripted.keys.check([&] { EXPECT_EQ(shownText(2, 4, 18), "\xB4 R E P O R T \xC3"); }).press(keys::kEsc);
  viewReport(console, "report.txt", "User List", false);
  EXPECT_TRUE(scripted.keys.finished());
  EXPECT_EQ(printer.printed, throughLine2 + "line 3\r\n");
  // A stopped printout must still end the printer's input.
  EXPECT_TRUE(printer.finished);
  EXPECT_EQ(printer.command, (std::vector<std::string>{dir / "record.sh", dir / "printed"}));
  // A message box would have beeped.
  EXPECT_EQ(scripted.display.beeps, 0) << "no error box";
}

TEST_F(ReportPrintTest, ASlowPrinterLeftAloneGetsTheWholePrintoutWithItsFooter) {
  writeReport(numberedLines(40));
  SlowPrinter printer;
  scripted.keys.press({keys::kF10, keys::kEsc});
  viewPrinting();
  // The same printout made directly, without a printer. Equal texts show that no piece was lost,
  // repeated or put out of order when the printer took 3 bytes at a time.
  ReportPrintout printout("User List");
  for (const std::string& line : numberedLines(40)) printout.addLine(line);
  printout.finish();
  EXPECT_EQ(printer.printed, printout.text());
}

TEST_F(ReportPrintTest, APrinterThatCannotBeStartedSaysSo) {
  writeReport(numberedLines(3));
  SlowPrinter printer;
  // The print command exists, so the test for a ready printer passes and the failure comes from
  // the start itself.
  printer.startable = false;
  scripted.keys.press(keys::kF10)
      .check([&] { EXPECT_EQ(shownText(11, 29, 54), "\xB3 Error printing report! \xB3"); })
      .press(keys::kEsc);
  expectFirstShown("line 1", "back in the viewer");
  scripted.keys.press(keys::kEsc);
  viewPrinting();
  EXPECT_TRUE(scripted.keys.finished());
  // The script and its argument were recorded, so the start was really asked for.
  EXPECT_EQ(printer.command.size(), 2u) << "it was tried";
}

TEST_F(ReportPrintTest, APrinterThatIsNotReadyOffersTheMenuAndPrintsNothingOnQuit) {
  writeReport(numberedLines(3));
  // Replaces the fixture's print command for this test; the script it names was not made, so the
  // printer counts as not ready.
  ScopedVariable missing("KTOOL_PRINTER", dir / "missing.sh");
  scripted.keys.press(keys::kF10)
      .check([&] { EXPECT_EQ(shownText(9, 34, 50), "Printer Not Ready"); })
      .press(Key::of('q'));
  expectFirstShown("line 1", "back in the viewer");
  scripted.keys.press(keys::kEsc);
  viewPrinting();
  EXPECT_FALSE(dir.exists("printed"));
  // The one beep belongs to the menu. Quit is the user's choice, so no error box with a second
  // beep may follow.
  EXPECT_EQ(scripted.display.beeps, 1);
}

TEST_F(ReportPrintTest, APrintCommandThatFailsSaysSo) {
  writeReport(numberedLines(3));
  // Reads its whole input before failing, so sending succeeds and the exit status of 2 is noticed
  // when the printout is finished.
  makeExecutable(dir, "record.sh", "cat > /dev/null\nexit 2\n");
  scripted.keys.press(keys::kF10)
      .check([&] { EXPECT_EQ(shownText(11, 29, 54), "\xB3 Error printing report! \xB3"); })
      .press({keys::kEsc, keys::kEsc});
  viewPrinting();
  EXPECT_TRUE(scripted.keys.finished());
}

}  // namespace
}  // namespace kt
