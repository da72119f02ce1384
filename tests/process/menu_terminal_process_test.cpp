// ktool without a command line in a real pseudo-terminal (tmux): the front
// end's screen, its colours, a terminal of the wrong size, and the terminal
// given back as it was however the front end ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"
#include "support/tmux_session.h"
#include "support/user_builders.h"

namespace kt::fixture {
namespace {

class MenuTerminal : public KtoolProcessTest {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    KtoolProcessTest::SetUp();
    environment_["LC_ALL"] = "C.UTF-8";
    environment_["HOME"] = bbs_.root();
    environment_["PS1"] = "prompt> ";
  }

  // ktool alone in the terminal.
  std::unique_ptr<TmuxSession> ktoolSession(int width = 80, int height = 25) {
    return std::make_unique<TmuxSession>("cd " + shellQuoted(bbs_.root()) + " && exec " + shellQuoted(KTOOL_BINARY),
                                         environment_, width, height);
  }
  // A shell in the terminal, at its prompt in the test BBS's root.
  std::unique_ptr<TmuxSession> shellSession() {
    auto session = std::make_unique<TmuxSession>("cd " + shellQuoted(bbs_.root()) + " && exec /bin/sh -i",
                                                 environment_, 80, 25);
    EXPECT_TRUE(session->waitForText("prompt>")) << session->screenText();
    return session;
  }
  // Runs ktool from the shell: the terminal's settings are saved before and
  // compared after, and the exit status shown.
  void startKtoolFromShell(TmuxSession& session, const std::string& ktool) {
    session.type("stty -g > before; " + ktool + "; echo status=$?; stty -g | cmp -s - before && echo settings kept");
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText("Main Menu")) << session.screenText();
  }
  // The shell answers again on the terminal given back.
  void expectShellUsable(TmuxSession& session) {
    session.type("echo $((6 * 7))");
    session.sendKeys({"Enter"});
    EXPECT_TRUE(session.waitForText("42")) << session.screenText();
  }
  std::string ktoolPidFile() const { return bbs_.root() + "/ktool.pid"; }
};

// A row of the main screen's frame with the main menu's box in it.
std::string mainScreenRow(const std::string& menu, const std::string& frame = "║") {
  return frame + std::string(31, ' ') + menu + std::string(30, ' ') + frame;
}
std::string line(int width, const std::string& piece) {
  std::string text;
  for (int i = 0; i < width; ++i) text += piece;
  return text;
}
const std::string kMenuTop = mainScreenRow("┌" + line(15, "─") + "┐");
const std::string kMenuTitle = mainScreenRow("│ Main Menu     │");

TEST_F(MenuTerminal, FrontEndAppearsAndAltQGivesTheTerminalBack) {
  auto session = shellSession();
  startKtoolFromShell(*session, shellQuoted(KTOOL_BINARY));
  EXPECT_EQ(session->row(7), kMenuTop);
  EXPECT_EQ(session->row(8), kMenuTitle);
  // The front end's own full screen: what the shell showed before is not on it.
  EXPECT_EQ(session->screenText().find("prompt>"), std::string::npos) << session->screenText();

  // A key sequence the terminal's description does not name is no Esc:
  // the menu stays and takes the next key.
  session->type("\x1B[99~");
  session->sendKeys({"Down"});
  ASSERT_TRUE(session->waitForText("\x1B[34m\x1B[47mFiles Base", true)) << session->screenText();

  session->sendKeys({"M-q"});
  ASSERT_TRUE(session->waitForText("status=0")) << session->screenText();
  EXPECT_TRUE(session->waitForText("settings kept")) << session->screenText();
  const std::string shown = session->screenText();
  EXPECT_EQ(shown.find("Main Menu"), std::string::npos) << shown;
  // The banner and the date line stay on the shell's screen; no elapsed-time line follows.
  EXPECT_NE(shown.find("KBBS UTILITIES v0.44"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Active:"), std::string::npos) << shown;
  expectShellUsable(*session);
}

// A command run from a form dialog: Find Users with a security level, its
// report in the viewer, the viewer left with Esc, the front end left with
// Alt+Q, and the report's temporary file gone.
TEST_F(MenuTerminal, ADialogsCommandShowsItsReportInTheViewer) {
  UserBaseBuilder base;
  base.add(UserRecordBuilder("Ann Lee").security(10));
  base.add(UserRecordBuilder("Bob Baker").security(50));
  base.write(bbs_.bbsDir());
  auto session = shellSession();
  startKtoolFromShell(*session, shellQuoted(KTOOL_BINARY));
  session->type("uf");  // User Base, Find Users
  ASSERT_TRUE(session->waitForText("[ESC]=Quit")) << session->screenText();
  EXPECT_TRUE(session->waitForText("Security: ")) << session->screenText();
  session->type("10");
  session->sendKeys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(session->waitForText("R E P O R T")) << session->screenText();
  EXPECT_TRUE(session->waitForText("FIND USERS")) << session->screenText();
  EXPECT_TRUE(session->waitForText("Ann Lee")) << session->screenText();
  EXPECT_EQ(session->screenText().find("Bob Baker"), std::string::npos) << session->screenText();
  EXPECT_TRUE(session->waitForText("[Esc]=quit [F1]=help [F2]=save [F3]=edit [F4]=search [F10]=print"))
      << session->screenText();

  session->sendKeys({"Escape"});
  ASSERT_TRUE(session->waitForText("Global High Msg Reset")) << "back in the user base menu:\n"
                                                               << session->screenText();
  EXPECT_EQ(session->screenText().find("R E P O R T"), std::string::npos) << session->screenText();
  session->sendKeys({"M-q"});
  ASSERT_TRUE(session->waitForText("status=0")) << session->screenText();
  EXPECT_TRUE(session->waitForText("settings kept")) << session->screenText();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(bbs_.root()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("KTR")) << entry.path();
  expectShellUsable(*session);
}

// A command run from a dialog that ends the program through the error trap:
// after its line and the key, the terminal shows the command's lines under
// the banner and nothing of the main frame. Where the terminal keeps no
// screen of its own for the front end (as a Linux console), the screen is
// left cleared in white on black and the lines follow.
TEST_F(MenuTerminal, TheErrorTrapAfterADialogLeavesItsLinesOnAClearedTerminal) {
  environment_["KBBS_DRIVES"] = "C=" + bbs_.root();  // C:\NOPE is a directory that is not there
  for (const bool alternateScreen : {true, false}) {
    auto session = shellSession();
    if (!alternateScreen) session->setWindowOption("alternate-screen", "off");
    startKtoolFromShell(*session, shellQuoted(KTOOL_BINARY));
    session->type("fc");  // Files Base, Create D/L Dir List
    ASSERT_TRUE(session->waitForText("File Name: ")) << session->screenText();
    session->type("C:\\NOPE\\DIRS.TXT");
    session->sendKeys({"Enter"});
    session->type("10");
    session->sendKeys({"Enter"});
    ASSERT_TRUE(session->waitForText("Press any key ...")) << session->screenText();
    session->type("x");
    ASSERT_TRUE(session->waitForText("status=1")) << session->screenText();
    const std::vector<std::string> rows = session->screen();
    const auto first = std::find(rows.begin(), rows.end(), "File Request Directories");
    ASSERT_NE(first, rows.end()) << session->screenText();
    const auto noteRow = std::find_if(first, rows.end(), [](const std::string& row) { return row.starts_with("ktool: "); });
    const std::vector<std::string> shown(first, noteRow);
    EXPECT_EQ(shown, (std::vector<std::string>{"File Request Directories", line(24, "─"), "Writing C:\\NOPE\\DIRS.TXT",
                                               "Security: 10", "", "FLSEARCH.BBS not found.", "",
                                               "Error 76 occurred in module FILES.  See manual for details."}))
        << session->screenText();
    // The sysop's note (standard error) follows once the terminal is given back.
    std::string note;
    for (auto row = noteRow; row != rows.end() && *row != "status=1"; ++row) note += *row;
    EXPECT_EQ(note, "ktool: open C:\\NOPE\\.DIRS.TXT.new (" + bbs_.root() + "/NOPE/.DIRS.TXT.new): no such file or directory")
        << session->screenText();
    const std::vector<std::string> above(rows.begin(), first);
    if (alternateScreen) {
      ASSERT_GE(above.size(), 3u) << session->screenText();
      EXPECT_TRUE(isDateLine(above[above.size() - 2])) << session->screenText();  // the banner's date line
      EXPECT_EQ(above.back(), "");
    } else {
      // The front end's last screen: every cell blank, white on black.
      const std::vector<std::string> escaped = session->screen(true);
      for (std::size_t row = 0; row < above.size(); ++row) {
        EXPECT_EQ(above[row], "") << row + 1 << "\n" << session->screenText();
        EXPECT_EQ(escaped[row].find_first_not_of("\x1B[0123456789;m"), std::string::npos) << row + 1;
      }
      EXPECT_EQ(escaped.front(), "\x1B[37m\x1B[40m");
    }
    EXPECT_EQ(session->screenText().find("KESTREL BBS UTILITIES"), std::string::npos) << session->screenText();
  }
}

// Printing a report to a printer command that takes its input slowly (a
// line every 20 ms): the keys are read meanwhile, and Esc stops the printout
// after the current line, without the footer; the viewer stays.
TEST_F(MenuTerminal, EscWhileASlowPrinterPrintsStopsThePrintoutAndTheViewerStays) {
  UserBaseBuilder base;
  for (int i = 0; i < 400; ++i) base.add(UserRecordBuilder("User " + std::to_string(i)).security(10));
  base.write(bbs_.bbsDir());
  const std::string printed = bbs_.root() + "/printed";
  writeHostFile(bbs_.root() + "/slow.sh",
                "#!/bin/sh\nwhile IFS= read -r line; do printf '%s\\n' \"$line\"; sleep 0.02; done > \"$1\"\n");
  std::filesystem::permissions(bbs_.root() + "/slow.sh", std::filesystem::perms::owner_all);
  environment_["KTOOL_PRINTER"] = bbs_.root() + "/slow.sh " + printed;
  auto session = shellSession();
  startKtoolFromShell(*session, shellQuoted(KTOOL_BINARY));
  session->type("uf");  // User Base, Find Users
  ASSERT_TRUE(session->waitForText("Security: ")) << session->screenText();
  session->type("10");
  session->sendKeys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(session->waitForText("User 0")) << session->screenText();
  session->sendKeys({"F10"});
  ASSERT_TRUE(session->waitForText("PRINTING NOW ...")) << session->screenText();
  auto linesPrinted = [&] {
    const std::string text = hostFileExists(printed) ? readHostFile(printed) : std::string();
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  };
  for (int wait = 0; wait < 500 && linesPrinted() < 10; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  session->sendKeys({"Escape"});
  // The box goes, the viewer stays.
  for (int wait = 0; wait < 500 && session->screenText().find("PRINTING NOW") != std::string::npos; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(session->screenText().find("PRINTING NOW"), std::string::npos) << session->screenText();
  EXPECT_TRUE(session->waitForText("R E P O R T")) << session->screenText();
  EXPECT_TRUE(session->waitForText("User 0")) << session->screenText();
  const std::string text = readHostFile(printed);
  EXPECT_TRUE(endsWith(text, "\r\n")) << "whole lines only";
  EXPECT_EQ(text.find("Created by KESTREL BBS UTILITIES"), std::string::npos) << "no footer";
  EXPECT_LT(linesPrinted(), 400u) << text;
  EXPECT_NE(text.find("User 0"), std::string::npos) << text;

  session->sendKeys({"Escape"});
  ASSERT_TRUE(session->waitForText("Global High Msg Reset")) << "the second Esc leaves the viewer:\n"
                                                               << session->screenText();
  session->sendKeys({"M-q"});
  ASSERT_TRUE(session->waitForText("status=0")) << session->screenText();
}

TEST_F(MenuTerminal, AltZRunsAShellAndTheScreenComesBack) {
  environment_["SHELL"] = "/bin/sh";
  environment_["PS1"] = "$ ";
  auto session = ktoolSession();
  ASSERT_TRUE(session->waitForRow(8, kMenuTitle)) << session->screenText();
  session->sendKeys({"M-z"});
  ASSERT_TRUE(session->waitForRow(2, "$")) << session->screenText();
  EXPECT_EQ(session->row(1), "Type \"EXIT\" to return to KTool ...");
  session->type("echo $((6 * 7)); exit");
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitForRow(8, kMenuTitle)) << session->screenText();
  EXPECT_EQ(session->row(7), kMenuTop);
  // The keys work as before.
  session->sendKeys({"Down"});
  ASSERT_TRUE(session->waitForText("\x1B[34m\x1B[47mFiles Base", true)) << session->screenText();
  session->sendKeys({"M-q"});
  EXPECT_EQ(session->waitForExit(), 0);
}

TEST_F(MenuTerminal, ColourMonochromeAndLineDrawingOutsideUtf8) {
  struct Case {
    const char* what;
    const char* noColor;
    const char* locale;
    std::string top;
    bool colour;
  };
  const Case cases[] = {
      {"colour", nullptr, "C.UTF-8", kMenuTop, true},
      {"NO_COLOR", "1", "C.UTF-8", kMenuTop, false},
      {"empty NO_COLOR", "", "C.UTF-8", kMenuTop, true},
      // The terminal's own line-drawing set, which tmux reads back as its letters.
      {"C locale", nullptr, "C", mainScreenRow("l" + line(15, "q") + "k", "x"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    environment_["LC_ALL"] = c.locale;
    environment_.erase("NO_COLOR");
    if (c.noColor != nullptr) environment_["NO_COLOR"] = c.noColor;
    auto session = ktoolSession();
    ASSERT_TRUE(session->waitForText("Ext Utilities")) << session->screenText();
    EXPECT_EQ(session->row(7), c.top);
    const std::vector<std::string> rows = session->screen(true);
    const std::string& highlighted = rows.at(9);
    // White on blue around blue on light grey, or plain text around reverse video.
    EXPECT_EQ(highlighted.find("\x1B[44m") != std::string::npos, c.colour) << highlighted;
    EXPECT_EQ(highlighted.find("\x1B[34m\x1B[47mUser Base") != std::string::npos, c.colour) << highlighted;
    EXPECT_EQ(highlighted.find("\x1B[7mUser Base") != std::string::npos, !c.colour) << highlighted;
    session->sendKeys({"M-q"});
    EXPECT_EQ(session->waitForExit(), 0);
  }
}

TEST_F(MenuTerminal, TerminalOfTheWrongSizeGetsOneLineAskingForALargerOne) {
  auto session = ktoolSession(70, 20);
  ASSERT_TRUE(session->waitForRow(1, "Please enlarge the window to 80 x 25 (now 70 x 20) or press Esc."))
      << session->screenText();
  EXPECT_EQ(session->screenText(), "Please enlarge the window to 80 x 25 (now 70 x 20) or press Esc.\n" +
                                       std::string(19, '\n'));
  session->sendKeys({"Down", "Enter"});  // taken by no menu meanwhile
  session->resize(80, 25);
  ASSERT_TRUE(session->waitForRow(8, kMenuTitle)) << session->screenText();
  EXPECT_EQ(session->row(10), mainScreenRow("│ User Base     │"));
  session->resize(100, 24);
  ASSERT_TRUE(session->waitForRow(1, "Please enlarge the window to 80 x 25 (now 100 x 24) or press Esc."))
      << session->screenText();
  session->resize(100, 30);
  ASSERT_TRUE(session->waitForRow(8, kMenuTitle)) << session->screenText();
  session->resize(80, 10);
  ASSERT_TRUE(session->waitForText("(now 80 x 10)")) << session->screenText();
  session->sendKeys({"Escape"});  // leaves as Alt+Q does
  EXPECT_EQ(session->waitForExit(), 0);
}

TEST_F(MenuTerminal, ATerminalCursesCannotDriveGetsOneLine) {
  for (const char* type : {"nosuchterm", "dumb"}) {
    SCOPED_TRACE(type);
    TmuxSession session("cd " + shellQuoted(bbs_.root()) + " && TERM=" + type + " exec " + shellQuoted(KTOOL_BINARY),
                        environment_, 200, 25);
    EXPECT_EQ(session.waitForExit(), 1);
    const std::string expected = std::string("The menu cannot start: curses cannot drive a terminal of type \"") + type +
                                 "\"; give ktool a command line (ktool HELP lists them).";
    EXPECT_NE(session.screenText().find(expected), std::string::npos) << session.screenText();
  }
}

TEST_F(MenuTerminal, HangUpEndsKtoolWithStatusOne) {
  const std::string status = bbs_.root() + "/status";
  // The shell around ktool outlives the hang-up to note ktool's exit status.
  TmuxSession session("trap '' HUP; cd " + shellQuoted(bbs_.root()) + "; " + shellQuoted(KTOOL_BINARY) +
                          "; echo $? > " + shellQuoted(status),
                      environment_, 80, 25);
  ASSERT_TRUE(session.waitForText("Main Menu")) << session.screenText();
  session.hangUp();
  std::string written;
  for (int wait = 0; wait < 500 && written.empty(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (std::filesystem::exists(status)) written = readHostFile(status);
  }
  EXPECT_EQ(written, "1\n");
}

TEST_F(MenuTerminal, SignalsGiveTheTerminalBackAndEndWithStatusOne) {
  for (const char* how : {"SIGTERM", "Ctrl+C"}) {
    SCOPED_TRACE(how);
    std::filesystem::remove(ktoolPidFile());
    auto session = shellSession();
    startKtoolFromShell(*session, "sh -c " + shellQuoted("echo $$ > " + ktoolPidFile() + "; exec " + KTOOL_BINARY));
    // A report being made when the signal comes (the temporary directory is
    // the program directory here).
    const int pid = std::stoi(readHostFile(ktoolPidFile()));
    std::string digits = std::to_string(pid % 100000);
    const std::string report = helpDir_ + "/KTR" + std::string(5 - digits.size(), '0') + digits + ".TMP";
    writeHostFile(report, "USER LIST\r\n");
    if (std::string(how) == "SIGTERM") {
      ASSERT_EQ(::kill(pid, SIGTERM), 0);
    } else {
      session->sendKeys({"C-c"});
    }
    ASSERT_TRUE(session->waitForText("status=1")) << session->screenText();
    EXPECT_TRUE(session->waitForText("settings kept")) << session->screenText();
    EXPECT_EQ(session->screenText().find("Main Menu"), std::string::npos) << session->screenText();
    EXPECT_FALSE(std::filesystem::exists(report));
    expectShellUsable(*session);
  }
}

}  // namespace
}  // namespace kt::fixture
