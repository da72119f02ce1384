/*
 * Builds the boxes of the lists as strings with CR LF line ends. Every box is meant to be 77
 * characters wide inside, but framedLine neither pads nor cuts, so its callers work out the blanks
 * themselves.
 */
#include "lists/list_frames.h"

#include "common/format.h"
#include "common/version.h"
#include "reports/report_cells.h"

namespace kt {

namespace {

constexpr std::size_t kInsideWidth = 77;
const std::string kVertical = "\xB3";
const std::string kTopBorder = "\xD5" + std::string(kInsideWidth, '\xCD') + "\xB8\r\n";
const std::string kBottomBorder = "\xD4" + std::string(kInsideWidth, '\xCD') + "\xBE\r\n";
const std::string kShadeIn = "\xB3\xB0\xB0\xB0\xB0\xB0\xB1\xB1\xB1\xB1\xB1\xB2\xB2\xB2\xB2\xB2\xDB\xDB\xDB\xDB\xDB";
const std::string kShadeOut = "\xDB\xDB\xDB\xDB\xDB\xB2\xB2\xB2\xB2\xB2\xB1\xB1\xB1\xB1\xB1\xB0\xB0\xB0\xB0\xB0\xB3";

// `count` blanks; none for a count below one (a text wider than its room).
std::string blanks(std::int64_t count) { return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' '); }

}  // namespace

std::string framedLine(std::string_view inside) {
  return kTopBorder + kVertical + std::string(inside) + kVertical + "\r\n" + kBottomBorder;
}

// The upper row holds 9 characters, a divider and 67 more, 77 in all. Those 67 are 8 for the
// label, 37 for the name, 14 for "Access Level :", 6 for the number and 2 blanks.
std::string areaBox(int number, std::string_view displayName, std::int16_t security, std::int64_t bytes,
                    std::int64_t files) {
  const std::string bytesText = defaultNumberText(bytes);
  const std::string filesText = defaultNumberText(files);
  std::string box = "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1" + std::string(67, '\xCD') + "\xB8\r\n";
  box += kVertical + " # :" + numberCell(number, "####", 4) + " " + kVertical + " Area : ";
  appendPadded(box, displayName, 37);
  box += "Access Level :" + numberCell(security, "######", 6) + "  " + kVertical + "\r\n";
  box += "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1" + std::string(67, '\xC4') + "\xB4\r\n";
  // Inside the borders this is 20 + 6 + 24 + 7 + 20 = 77. Number texts of more than 24 characters
  // together make the row wider.
  box += kShadeIn + bytesText + " bytes" +
         blanks(24 - static_cast<std::int64_t>(bytesText.size()) - static_cast<std::int64_t>(filesText.size())) +
         filesText + " files " + kShadeOut + "\r\n";
  box += kBottomBorder + "\r\n";
  return box;
}

std::string newFilesTitleBox(std::string_view days) {
  // 24 + 23 + 5 + 25 = 77, with the length of days taken off the last blanks.
  return framedLine(blanks(24) + "New Files For The Last " + std::string(days) + " Days" +
                    blanks(25 - static_cast<std::int64_t>(days.size())));
}

std::string summaryTitleBox() { return framedLine(blanks(35) + "Summary" + blanks(35)); }

std::string closingBox() {
  // The blanks are fixed, so the frame closes evenly only with a version text of six characters.
  return framedLine(blanks(23) + "Created by KBBS UTILITIES  " + kVersionText + blanks(21));
}

}  // namespace kt
