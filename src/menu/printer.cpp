/*
 * Turns KTOOL_PRINTER into a command and runs it with the printout as its input. The variable is
 * read again on each use, so the readiness test and the later sending each see its current value.
 */
#include "menu/printer.h"

#include "menu/command_words.h"
#include "menu/menu_widget.h"
#include "menu/shell_escape.h"
#include "menu/text_box.h"
#include "platform/env.h"

namespace kt {

std::vector<std::string> printerCommand() {
  std::vector<std::string> words = commandWords(env().environmentVariable("KTOOL_PRINTER").value_or(""));
  if (words.empty()) words.push_back("lpr");
  return words;
}

bool printerReady(Console& console, int port) {
  Menu menu{.texts = {"Printer Not Ready", "Continue", "Quit"},
            .top = 8,
            .left = 32,
            .rows = 2,
            .helpTopic = "printer not ready",
            .clockRunning = false};
  // Only the first word, the program, is looked up; its arguments are not tested.
  while (!env().programExists(printerCommand().front())) {
    console.display.beep();
    // Quit returns 2 and Esc returns kMenuCancelled, so both give up.
    if (runMenu(console, menu) != 1) return false;
  }
  return true;
}

bool sendToPrinter(const std::string& printout) {
  std::optional<int> status = env().runProgram({.arguments = printerCommand(), .input = printout});
  // An empty status, from a command that did not start, also compares unequal to 0.
  return status == 0;
}

bool printFromFrontEnd(Console& console, const std::string& printout) {
  bool sent = false;
  runOutsideFrontEnd(console, [&] { sent = sendToPrinter(printout); });
  return sent;
}

void showPrintingBox(Console& console) {
  textBox(console, 9, 30, 1, 18, "reversed", {"PRINTING NOW ..."});
  console.refresh();
}

}  // namespace kt
