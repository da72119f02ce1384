// TEMPORARY: minimal stand-ins for the message box, the printer and the text
// box until their real implementations arrive; remove this file then.
#include <optional>

#include "common/screen/screen_primitives.h"
#include "common/version.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/message_box.h"
#include "menu/printer.h"
#include "menu/text_box.h"
#include "platform/env.h"

namespace kt {

namespace {
// A variable that is unset and one that is set but empty both lead to lpr.
std::string printerCommand() {
  std::string command = env().environmentVariable("KTOOL_PRINTER").value_or("");
  return command.empty() ? "lpr" : command;
}
}  // namespace

// rows and width measure the inside, so the frame adds one cell on each side. Text starts one row
// below the top edge and two columns right of the left edge. Lines are neither cut nor counted
// here: the caller keeps them within the box.
void textBox(Console& console, int top, int left, int rows, int width, std::string_view colourName,
             const std::vector<std::string>& lines) {
  const std::uint8_t attribute = namedColour(console.mode, colourName).value_or(kWhiteOnBlack);
  // The attribute is split into its two colours, 0x71 giving foreground 1 and background 7; the
  // mask 0x07 leaves the flash bit out of the background.
  drawBox(console.screen, top, left, top + rows + 1, left + width + 1, attribute & 0x0F, (attribute >> 4) & 0x07);
  for (std::size_t i = 0; i < lines.size(); ++i)
    console.screen.write(top + static_cast<int>(i) + 1, left + 2, lines[i], attribute);
}

// Centres the box by its text: 19 characters give left 40 - 10 = 30 and an inner width of 21, so
// the right edge is at column 52. The empty first line puts the text on the middle of the three
// rows.
void messageBox(Console& console, std::string_view text) {
  const ScreenBuffer saved = console.screen;
  const int length = static_cast<int>(text.size());
  textBox(console, 9, 40 - (length + 1) / 2, 3, length + 2, "reversed", {"", std::string(text)});
  console.display.beep();
  getKey(console, false);
  // This restores the buffer; the display follows at the next refresh.
  console.screen = saved;
}

bool printerReady(Console&, int) { return env().programExists(printerCommand()); }

std::string printFooter() {
  const std::string rule = std::string(10, ' ') + std::string(54, '-') + "\r\n";
  return "\r\n" + rule + "          Created by KESTREL BBS UTILITIES " + std::string(kVersionText) + "\r\n" + rule + "\f";
}

bool sendToPrinter(const std::string& printout) {
  // Success means that runProgram gave a status, whatever its value.
  return env().runProgram({.arguments = {printerCommand()}, .input = printout}).has_value();
}

}  // namespace kt
