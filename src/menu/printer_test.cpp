/*
 * Tests the printer command from splitting its words to sending a printout, with a small shell
 * script in a scratch directory as the printer. KTOOL_PRINTER is set for each test to point at
 * that script, and what the script stored is compared with what was sent.
 */
#include "menu/printer.h"

#include <gtest/gtest.h>

#include "menu/command_words.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

using testing_platform::ScopedVariable;
using testing_platform::ScratchDir;

// A print command that keeps what it is given: `record.sh OUT` copies its
// standard input to OUT.
void writeRecordingPrinter(const ScratchDir& dir, int exitStatus = 0) {
  // The exit status is written into the script, so a test can have a printer that takes the data
  // and still reports failure.
  dir.write("record.sh", "#!/bin/sh\ncat > \"$1\"\nexit " + std::to_string(exitStatus) + "\n");
  // Without the execute permission the script could not be started as a program.
  std::filesystem::permissions(dir / "record.sh", std::filesystem::perms::owner_all);
}

TEST(CommandWords, SplitsAtBlanksAndTabsAndTakesTheWordsAsTheyStand) {
  EXPECT_EQ(commandWords("  lpr\t-P  office "), (std::vector<std::string>{"lpr", "-P", "office"}));
  // Quotes do not group and shell signs have no meaning: 'c d' becomes two words, each keeping its
  // quote.
  EXPECT_EQ(commandWords("a;b $(x) 'c d'"), (std::vector<std::string>{"a;b", "$(x)", "'c", "d'"}));
  EXPECT_TRUE(commandWords(" \t ").empty());
}

TEST(PrinterCommand, IsKtoolPrinterOrLpr) {
  {
    // The braces end this variable's life before the next case sets the same name.
    ScopedVariable printer("KTOOL_PRINTER", std::nullopt);
    EXPECT_EQ(printerCommand(), std::vector<std::string>{"lpr"});
  }
  {
    ScopedVariable printer("KTOOL_PRINTER", "  ");
    EXPECT_EQ(printerCommand(), std::vector<std::string>{"lpr"});
  }
  ScopedVariable printer("KTOOL_PRINTER", "lp -d office");
  EXPECT_EQ(printerCommand(), (std::vector<std::string>{"lp", "-d", "office"}));
}

TEST(SendToPrinter, FeedsTheWholePrintoutToTheCommandWithItsArguments) {
  ScratchDir dir;
  writeRecordingPrinter(dir);
  // The / binds before the +, so this is the script's path, a blank and the output path: two words
  // once split.
  ScopedVariable printer("KTOOL_PRINTER", dir / "record.sh" + " " + dir / "printed");
  // CR LF, a form feed and high bytes show that nothing is converted. The long tail shows that a
  // large printout arrives whole.
  const std::string printout = std::string("line 1\r\n\xC4\xB3 two\r\n\f") + std::string(100000, 'x');
  EXPECT_TRUE(sendToPrinter(printout));
  EXPECT_EQ(dir.read("printed"), printout);
}

TEST(SendToPrinter, ACommandThatFailsOrCannotStartIsNoSuccess) {
  ScratchDir dir;
  writeRecordingPrinter(dir, 1);
  {
    ScopedVariable printer("KTOOL_PRINTER", dir / "record.sh" + " " + dir / "printed");
    EXPECT_FALSE(sendToPrinter("x"));
  }
  // The other way to fail: no such file exists, so there is no exit status at all.
  ScopedVariable printer("KTOOL_PRINTER", dir / "missing");
  EXPECT_FALSE(sendToPrinter("x"));
}

TEST(PrinterReady, AFoundCommandIsReadyAtOnce) {
  ScratchDir dir;
  writeRecordingPrinter(dir);
  ScopedVariable printer("KTOOL_PRINTER", dir / "record.sh" + " " + dir / "printed");
  fixture::ScriptedConsole scripted;
  EXPECT_TRUE(printerReady(scripted.console, 0));
  // No key is queued and no beep counted, so the menu was not opened.
  EXPECT_EQ(scripted.display.beeps, 0);
}

TEST(PrinterReady, AMissingCommandOffersContinueAndQuit) {
  ScratchDir dir;
  // The variable names a script that has not been written yet, so the first lookup fails.
  ScopedVariable printer("KTOOL_PRINTER", dir / "record.sh" + " " + dir / "printed");
  fixture::ScriptedConsole scripted;
  scripted.keys
      .check([&] {
        EXPECT_EQ(scripted.text(9, 32, 52), "\xB3 Printer Not Ready \xB3");
        EXPECT_EQ(scripted.text(11, 34, 41), "Continue");
        EXPECT_EQ(scripted.text(12, 34, 37), "Quit");
        EXPECT_EQ(scripted.display.beeps, 1);
      })
      .press(keys::kEnter)
      .check([&] {
        EXPECT_EQ(scripted.display.beeps, 2) << "tested again: still not ready";
        // The printer appears while the menu is open; the Enter that follows chooses Continue, and
        // the next lookup succeeds.
        writeRecordingPrinter(dir);
      })
      .press(keys::kEnter);
  EXPECT_TRUE(printerReady(scripted.console, 0)) << "Continue finds the printer now";
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer());

  std::filesystem::remove(dir / "record.sh");
  // The letter chooses "Quit" without Enter; Esc below must give the same answer.
  scripted.keys.press(Key::of('q'));
  EXPECT_FALSE(printerReady(scripted.console, 0));
  scripted.keys.press(keys::kEsc);
  EXPECT_FALSE(printerReady(scripted.console, 0));
}

}  // namespace
}  // namespace kt
