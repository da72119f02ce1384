#include "app/menu_mode.h"

#include <algorithm>
#include <memory>

#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/sysop_note.h"
#include "menu/colours.h"
#include "menu/teletype_screen.h"
#include "platform/curses_terminal.h"
#include "platform/removed_at_exit.h"

namespace kt {

namespace {

constexpr const char* kCommandLineHint = "give ktool a command line (ktool HELP lists them).";

// After the terminal is given back: everything that ends the program goes out
// the same way.
class TerminalGivenBack {
 public:
  explicit TerminalGivenBack(CursesTerminal& terminal) : terminal_(terminal) {}
  ~TerminalGivenBack() {
    terminal_.close();
    removeMarkedFiles();
  }

 private:
  CursesTerminal& terminal_;
};

}  // namespace

std::vector<std::string> linesAboveCursor(const ScreenBuffer& screen) {
  std::vector<std::string> lines;
  // The cursor's own row holds a line not yet ended (a prompt such as
  // "Press any key ..."): only the ended lines above it count.
  const int last = std::clamp(screen.cursorRow() - 1, 0, kScreenRows);
  for (int row = 1; row <= last; ++row) {
    std::string line(screen.rowText(row));
    line.erase(line.find_last_not_of(' ') + 1);
    if (lines.empty() && line.empty()) continue;
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int runMenuMode(const std::function<int(Console&)>& frontEnd) {
  std::string whyNot;
  std::unique_ptr<CursesTerminal> terminal = CursesTerminal::open(whyNot);
  if (!terminal) {
    writeLine((whyNot.empty() ? std::string("The menu needs a terminal; without one ")
                              : "The menu cannot start: " + whyNot + "; ") +
              kCommandLineHint + crlf(1));
    throw ProgramExit{1};
  }
  EnvClock clock;
  Console console(*terminal, *terminal, clock, terminal->videoMode());
  std::vector<std::string> lastLines;
  HeldSysopNotes notes;  // standard error is the terminal too
  try {
    TerminalGivenBack givenBack(*terminal);
    // Output outside a command's own screen goes into the screen buffer too,
    // never past curses onto the terminal.
    ScopedTeletype teletype(console);
    try {
      return frontEnd(console);
    } catch (const ProgramExit&) {
      // The screen is left cleared, as the front end leaves it otherwise; the
      // error trap's lines are written again on the terminal given back.
      lastLines = linesAboveCursor(console.screen);
      clearToWhiteOnBlack(console);
      throw;
    }
  } catch (const ProgramExit&) {
    for (const std::string& line : lastLines) writeLine(line + crlf(1));
    notes.release();
    throw;
  }
}

}  // namespace kt
