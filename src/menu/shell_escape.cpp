/*
 * Lends the terminal to an outside program by suspending the display, then resumes it and redraws
 * the saved screen. The shell escape wraps its own saved copy around this, so its prompt screen
 * comes back first and the caller's screen second.
 */
#include "menu/shell_escape.h"

#include "menu/colours.h"
#include "platform/env.h"

namespace kt {

void runOutsideFrontEnd(Console& console, const std::function<void()>& program) {
  const ScreenBuffer saved = console.screen;
  console.refresh();
  console.display.suspend();
  // A throwing program must not leave the display suspended, so the way back is repeated here
  // before the exception goes on.
  try {
    program();
  } catch (...) {
    console.display.resume();
    console.screen = saved;
    console.refresh();
    throw;
  }
  console.display.resume();
  console.screen = saved;
  console.refresh();
}

void runShellEscape(Console& console) {
  const ScreenBuffer saved = console.screen;  // its cursor too
  console.screen.clear(kWhiteOnBlack);
  console.screen.write(1, 1, "Type \"EXIT\" to return to KTool ...", kWhiteOnBlack);
  console.screen.setCursor(2, 1);
  console.screen.setCursorShape(CursorShape::kUnderline);
  runOutsideFrontEnd(console, [] {
    std::string shell = env().environmentVariable("SHELL").value_or("");
    if (shell.empty()) shell = "/bin/sh";
    env().runProgram({.arguments = {shell}});
  });
  console.screen = saved;
  console.refresh();
}

}  // namespace kt
