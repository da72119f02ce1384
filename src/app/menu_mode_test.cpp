/*
 * Checks what is left on the terminal once the full-screen menu has ended. One test feeds
 * linesAboveCursor a hand-written screen; the others run runMenuMode on a test terminal with a
 * small front end of their own. They then compare the exit status, the text after the full screen
 * was left, and whether the temporary file is gone.
 */
#include "app/menu_mode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/error_trap.h"
#include "common/output_channel.h"
#include "common/program_exit.h"
#include "platform/removed_at_exit.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/terminal_run.h"

namespace kt {
namespace {

// With the cursor on row 5 only rows 1 to 4 count. Empty row 1 is dropped, empty row 3 stays
// because it lies between two texts, and rows 5 and 20 are left out.
TEST(MenuMode, TheLinesAboveTheCursorAreWhatTheErrorLeftOnTheScreen) {
  ScreenBuffer screen;
  screen.clear(0x07);
  screen.write(2, 1, "Packing users ...", 0x07);
  screen.write(4, 1, "Error 5 occurred in module PACK.  See manual for details.", 0x07);
  screen.write(5, 1, "Press any key ...", 0x07);  // not yet ended
  screen.write(20, 1, "below the cursor", 0x07);
  screen.setCursor(5, 18);
  EXPECT_EQ(linesAboveCursor(screen),
            (std::vector<std::string>{"Packing users ...", "", "Error 5 occurred in module PACK.  See manual for details."}));
  screen.clear(0x07);
  EXPECT_TRUE(linesAboveCursor(screen).empty());
}

// The text written after the terminal left the full screen for the last
// time, without the control sequences that curses sends as it leaves.
std::string afterFullScreen(const std::string& output) {
  // The last switch counts, since everything before it belongs to the full screen. If there is
  // none, the whole output is returned with a remark, so the failed comparison shows what was
  // sent.
  const std::size_t left = output.rfind("\x1B[?1049l");
  if (left == std::string::npos) return "(the full screen was never left) " + output;
  std::string text;
  for (std::size_t i = left; i < output.size(); ++i) {
    if (output[i] != '\x1B') {
      text += output[i];
      continue;
    }
    // A sequence opened by ESC [ runs up to a byte from 0x40 to 0x7E, which the loop's own ++i
    // then steps over. Any other ESC takes just one more byte with it.
    if (i + 1 < output.size() && output[i + 1] == '[') {
      i += 2;
      while (i < output.size() && !(output[i] >= 0x40 && output[i] <= 0x7E)) ++i;
    } else {
      ++i;
    }
  }
  if (text.rfind("\r", 0) == 0) text.erase(0, 1);
  return text;
}

TEST(MenuMode, TheErrorTrapsMessageIsWrittenAgainOnTheTerminalGivenBack) {
  testing_platform::ScratchDir dir;
  const std::string temporary = dir / "report.tmp";
  std::ofstream(temporary) << "report";
  const fixture::TerminalRun run = fixture::runOnTerminal([&] {
    return runMenuMode([&](Console& console) -> int {
      removeAtExit(temporary);
      console.screen.clear(0x07);
      console.screen.setCursor(1, 1);
      writeLine("Packing users ..." + crlf(2));
      try {
        runWithErrorTrap("PACK", [] { throw DosError(61, "disk full"); });
      } catch (const ProgramExit&) {
        // Has no line end, so it stays on the cursor's row and is missing from the text expected
        // below.
        writeLine("Press any key ...");  // as the front end waits before it ends
        throw;
      }
      return 0;
    });
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(afterFullScreen(run.output),
            "Packing users ...\r\n\r\nError 61 occurred in module PACK.  See manual for details.\r\n"
            "ktool: disk full: disk full\r\n");  // the sysop's note, held while the screen was full
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(MenuMode, TheFrontEndsStatusIsTheProgramsAndTemporaryFilesGo) {
  testing_platform::ScratchDir dir;
  const std::string temporary = dir / "ktool.tmp";
  std::ofstream(temporary) << "report";
  const fixture::TerminalRun run = fixture::runOnTerminal([&] {
    return runMenuMode([&](Console& console) -> int {
      removeAtExit(temporary);
      // The input ESC q arrives as Alt-Q and gives 7; a timeout or another key would give 8.
      const KeyEvent event = console.keys.nextKey(5000);
      return event.kind == KeyEvent::kKey && event.key == keys::kAltQ ? 7 : 8;
    });
  }, "\x1Bq");
  EXPECT_EQ(run.status, 7);
  EXPECT_EQ(afterFullScreen(run.output), "");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace kt
