/*
 * Shows one topic of the help file in a box over the current screen and lets the user scroll or
 * print it until Esc. showHelpViewer reads the file before it touches the screen, saves the part
 * it will cover, and then passes keys to a HelpWindow. The window draws its frame once and
 * afterwards changes just the text rows, with first_ as its scroll position. At the end the
 * covered part and the cursor shape are put back.
 */
#include "menu/help_viewer.h"

#include <algorithm>
#include <vector>

#include "common/help_files.h"
#include "common/help_topic.h"
#include "common/screen/screen_primitives.h"
#include "common/text.h"
#include "common/text_file.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/message_box.h"
#include "menu/printer.h"
#include "menu/saved_screen.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kTop = 4, kLeft = 2, kBottom = 22, kRight = 79;
constexpr int kFirstRow = 5, kLastRow = 21;
// One page is the number of text rows inside the borders, and also the step of PgUp and PgDn.
constexpr int kPageLines = kLastRow - kFirstRow + 1;  // 17
constexpr int kTextColumn = 4, kTextWidth = 74;
// The top border text is 11 cells of "H E L P", 59 less the topic's length of line, and the
// topic's length plus 4: 74 cells for a topic of any length up to 59.
constexpr int kLongestTopicShown = 59;  // the top border has room for no more
constexpr std::uint8_t kLine = 0xC4, kRightTee = 0xB4, kLeftTee = 0xC3;

// A topic's lines in the help window: rows 5-21 show lines first .. first + 16.
class HelpWindow {
 public:
  HelpWindow(Console& console, std::vector<std::string> lines)
      : console_(console), lines_(std::move(lines)), attribute_(console.colour() ? attributeOf(0, 7) : kWhiteOnBlack) {}

  void drawFrame(const std::string& topic) {
    ScreenBuffer& screen = console_.screen;
    // The shadow lies one row below and one column right of the box, and is left out in
    // monochrome.
    if (console_.colour()) {
      screen.paint(23, 3, 78, kShadowAttribute);
      for (int row = 5; row <= 22; ++row) screen.paint(row, 80, 1, kShadowAttribute);
    }
    drawBox(screen, kTop, kLeft, kBottom, kRight, attribute_ & 0x0F, attribute_ >> 4);
    std::string shown = toUpper(trimTrailingBlanks(topic));
    // Must come before the subtraction below: the sizes are unsigned, and a longer topic would
    // wrap round to a huge count.
    if (shown.size() > kLongestTopicShown) shown.resize(kLongestTopicShown);
    std::string top = tee(" H E L P ");
    top.append(kLongestTopicShown - shown.size(), static_cast<char>(kLine));
    top += tee(" " + shown + " ");
    screen.write(kTop, kTextColumn, top, attribute_);
    screen.write(kBottom, 4, tee(" [Esc]=quit [F10]=print "), attribute_);
    screen.write(kBottom, 46, tee(" [Up/Down Cursor]=scroll text "), attribute_);
  }

  // Redraws all 17 rows and does not check `first`; callers pass a line from 1 to the start of the
  // last page.
  void showFrom(int first) {
    first_ = first;
    for (int row = kFirstRow; row <= kLastRow; ++row) showLine(row, first_ + row - kFirstRow);
  }

  void handle(Key key) {
    const int count = static_cast<int>(lines_.size());
    // The start that puts the last line in the bottom row: 24 for 40 lines. A topic shorter than a
    // page gives 1.
    const int lastPage = std::max(1, count - kPageLines + 1);
    if (key == keys::kUp) {
      if (first_ == 1) return;
      --first_;
      // Moves the rows down by one, so that only the uncovered top row has to be written.
      scrollRegion(console_.screen, kFirstRow, 3, kLastRow, 78, -1, attribute_);
      showLine(kFirstRow, first_);
    } else if (key == keys::kDown) {
      // The bottom row shows line first_ + 16; with 40 lines scrolling stops at first_ = 24, the
      // same place End goes to.
      if (first_ + kPageLines > count) return;
      ++first_;
      scrollRegion(console_.screen, kFirstRow, 3, kLastRow, 78, 1, attribute_ >> 4);
      showLine(kLastRow, first_ + kPageLines - 1);
    } else if (key == keys::kHome) {
      showFrom(1);
    } else if (key == keys::kEnd) {
      showFrom(lastPage);
    } else if (key == keys::kPgUp) {
      showFrom(std::max(1, first_ - kPageLines));
    } else if (key == keys::kPgDn) {
      const int next = first_ + kPageLines;
      // A page that would not be full becomes the last full one: with 40 lines PgDn goes from 1 to
      // 18, and then to 24 rather than 35.
      showFrom(count - next + 1 < kPageLines ? lastPage : next);
    } else if (key == keys::kF10) {
      print();
    }
  }

 private:
  static std::string tee(const std::string& text) {
    return std::string(1, static_cast<char>(kRightTee)) + text + static_cast<char>(kLeftTee);
  }

  // Line `number` (1-based) on `row`: its first 74 characters, padded with blanks.
  void showLine(int row, int number) {
    // A number past the end gives a blank row, and the padding overwrites whatever the row showed
    // before.
    std::string text = number >= 1 && number <= static_cast<int>(lines_.size()) ? lines_[number - 1] : std::string();
    text.resize(kTextWidth, ' ');
    console_.screen.write(row, kTextColumn, text, attribute_);
  }

  // Prints the whole topic, not just the visible page, with lines cut to the window's width. The
  // screen is restored before a failure is reported, so the message appears over the help text and
  // not over the printing box.
  void print() {
    if (!printerReady(console_, 0)) return;
    const SavedScreen saved(console_);
    showPrintingBox(console_);
    std::string printout = "\r\n";
    for (const std::string& line : lines_) printout += line.substr(0, kTextWidth) + "\r\n";
    printout += printFooter();
    const bool printed = printFromFrontEnd(console_, printout);
    saved.restore(console_);
    if (!printed) messageBox(console_, "Error printing help!");
  }

  Console& console_;
  const std::vector<std::string> lines_;
  const std::uint8_t attribute_;
  // The 1-based number of the line in the top row.
  int first_ = 1;
};

}  // namespace

void showHelpViewer(Console& console, const std::string& topic) {
  const std::string helpFile = helpFilePath("ktool.h02");
  std::vector<std::string> fileLines;
  try {
    if (!fileExists(helpFile)) {
      messageBox(console, "Can't Find Help File!");
      return;
    }
    fileLines = readTextLines(helpFile);
  } catch (const DosError&) {
    messageBox(console, "Can't Find Help File!");
    return;
  }
  // Rows 4 to 23 over the full width: the box and its shadow in row 23 and column 80.
  const SavedRect saved = saveScreenRect(console.screen, 4, 1, 23, kScreenColumns);
  const CursorShape cursor = console.screen.cursorShape();
  console.screen.setCursorShape(CursorShape::kHidden);
  HelpWindow window(console, helpTopicLines(fileLines, topic));
  window.drawFrame(topic);
  window.showFrom(1);
  for (Key key = getKey(console, false); key != keys::kEsc; key = getKey(console, false)) window.handle(key);
  restoreScreenRect(console.screen, 4, 1, saved);
  console.screen.setCursorShape(cursor);
  console.refresh();
}

}  // namespace kt
