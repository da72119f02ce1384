/*
 * Shows a report file on the full screen and runs a key loop over it. viewReport arranges the
 * removal, reads the lines and saves the screen, then hands over to ReportViewer, whose loop draws
 * the lines, waits for a key and lets handle act on it. Scrolling and searching move the view
 * through top_ and left_, the 1-based line and column shown in the window's upper left corner.
 * Saving and editing work on the file itself, while printing takes the lines held in memory.
 */
#include "menu/report_viewer.h"

#include <algorithm>
#include <vector>

#include "common/file_helpers.h"
#include "common/text.h"
#include "common/text_file.h"
#include "menu/colours.h"
#include "menu/form_dialog.h"
#include "menu/get_key.h"
#include "menu/message_box.h"
#include "menu/printer.h"
#include "menu/printer_feed.h"
#include "menu/printout.h"
#include "menu/report_editor.h"
#include "menu/report_search.h"
#include "menu/saved_screen.h"
#include "menu/text_box.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kWindowRows = 21;  // rows 3-23
constexpr int kFirstRow = 3;
constexpr int kWindowColumns = 76;  // columns 3-78
constexpr std::size_t kLineLength = 128;
// 128 - 76 + 1 = 53: from there the window shows characters 53 to 128.
constexpr int kLastLeftColumn = static_cast<int>(kLineLength) - kWindowColumns + 1;
constexpr int kPage = 20;
// A longer title would run into the frame's own name (it is printed whole).
constexpr std::size_t kLongestTitle = 55;

// The report's lines, each cut to what the viewer can show.
std::vector<std::string> readReport(const std::string& file) {
  std::vector<std::string> lines = readTextLines(file);
  for (std::string& line : lines)
    if (line.size() > kLineLength) line.resize(kLineLength);
  return lines;
}

// Removes the report when the viewer is left, however it is left.
class RemovedAfterwards {
 public:
  RemovedAfterwards(const std::string& file, bool remove) : file_(file), remove_(remove) {}
  ~RemovedAfterwards() {
    if (!remove_) return;
    // This also runs while an exception such as LeaveFrontEnd passes through. A second exception
    // leaving the destructor would then end the program, so a failed removal is swallowed.
    try {
      if (fileExists(file_)) env().remove(file_);
    } catch (const DosError&) {
    }
  }
  RemovedAfterwards(const RemovedAfterwards&) = delete;
  RemovedAfterwards& operator=(const RemovedAfterwards&) = delete;

 private:
  // A reference, not a copy: the caller's string must outlive this object.
  const std::string& file_;
  bool remove_;
};

class ReportViewer {
 public:
  ReportViewer(Console& console, const std::string& file, const std::string& title, std::vector<std::string> lines)
      : console_(console), file_(file), title_(title), lines_(std::move(lines)) {}

  void run() {
    drawFrame();
    while (true) {
      // Drawn afresh before each key, so a handler need only change top_ or left_ to move the
      // view.
      drawLines();
      const Key key = getKey(console_, false);
      if (key == keys::kEsc) return;
      handle(key);
    }
  }

 private:
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // With 22 lines and top_ at 1, 21 < 22 allows a step down; at top_ 2 the last line is on the
  // bottom row.
  bool lastLineBelowWindow() const { return top_ + kWindowRows - 1 < lineCount(); }
  int lastWindowTop() const { return std::max(1, lineCount() - kWindowRows + 1); }

  void drawFrame() {
    console_.screen.setCursorShape(CursorShape::kHidden);
    textBox(console_, 2, 2, kWindowRows, kWindowColumns, "normal", {});
    attribute_ = textBoxAttribute(console_, "normal");
    ScreenBuffer& screen = console_.screen;
    screen.write(2, 4, "\xB4 R E P O R T \xC3", attribute_);
    const std::string shownTitle = title_.substr(0, kLongestTitle);
    // The title with its four surrounding characters ends at column 77, so "Calls" starts at
    // column 69. A title of 55 characters starts at 19, right after the frame's name, which ends
    // at 18.
    screen.write(2, 74 - static_cast<int>(shownTitle.size()), "\xB4 " + shownTitle + " \xC3", attribute_);
    screen.write(24, 4, "\xB4 [Esc]=quit [F1]=help [F2]=save [F3]=edit [F4]=search [F10]=print \xC3", attribute_);
  }

  void drawLines() {
    for (int row = 0; row < kWindowRows; ++row) {
      const std::size_t index = static_cast<std::size_t>(top_ - 1 + row);
      std::string_view line = index < lines_.size() ? std::string_view(lines_[index]) : std::string_view();
      // substr throws when its start lies past the end, so the start is held to the line's length;
      // a line scrolled out to the left becomes a blank row.
      line = line.substr(std::min(line.size(), static_cast<std::size_t>(left_ - 1)), kWindowColumns);
      console_.screen.write(kFirstRow + row, 3, padRight(line, kWindowColumns), attribute_);
    }
  }

  void handle(Key key) {
    if (key == keys::kUp) top_ = std::max(1, top_ - 1);
    else if (key == keys::kDown) {
      if (lastLineBelowWindow()) ++top_;
    } else if (key == keys::kPgUp) top_ = std::max(1, top_ - kPage);
    else if (key == keys::kPgDn) {
      // With fewer than 40 lines from top_ to the end, the last window is shown instead of a page
      // further. In 95 lines the tops are 1, 21, 41, 61 and then 75, because only 35 lines are
      // left at 61.
      if (lastLineBelowWindow()) top_ = lineCount() - top_ + 1 < 2 * kPage ? lastWindowTop() : top_ + kPage;
    } else if (key == keys::kCtrlHome) top_ = 1;
    else if (key == keys::kCtrlEnd) top_ = lastWindowTop();
    else if (key == keys::kLeft) left_ = std::max(1, left_ - 1);
    else if (key == keys::kRight) left_ = std::min(kLastLeftColumn, left_ + 1);
    else if (key == keys::kHome) left_ = 1;
    else if (key == keys::kEnd) left_ = kLastLeftColumn;
    else if (key == keys::kF1) {
      if (console_.showHelp) console_.showHelp("report");
    } else if (key == keys::kF2) save();
    else if (key == keys::kF3) edit();
    else if (key == keys::kF4) search();
    else if (key == keys::kF10) print();
  }

  void save() {
    std::vector<FormField> fields{{"File Name: ", 40, ""}};
    if (formDialog(console_, 8, 10, "Save Report", fields) != kFormCompleted) return;
    std::string name = fields[0].value;
    std::replace(name.begin(), name.end(), ' ', '_');
    // Copies the file rather than lines_, whose lines are cut to 128 characters.
    if (copyFile(file_, name) != 0) messageBox(console_, "Error copying file!");
  }

  void edit() {
    if (!editFile(console_, file_)) messageBox(console_, "Error running editor!");
    drawFrame();
    try {
      lines_ = readReport(file_);
    } catch (const DosError&) {
      lines_.clear();  // the editor took the file away
    }
    // The edited report may be shorter, so the old position could lie past its end.
    top_ = left_ = 1;
  }

  void search() {
    std::vector<FormField> fields{{"String: ", 40, lastSearch_}};
    if (formDialog(console_, 8, 10, "Search", fields) != kFormCompleted) return;
    const std::string& wanted = fields[0].value;
    if (wanted.empty()) return;
    const SavedRect under = saveScreenRect(console_.screen, 9, 33, 12, 49);
    textBox(console_, 9, 33, 1, 14, "select", {"Searching..."});
    console_.refresh();
    const std::size_t from = static_cast<std::size_t>(found_ ? top_ : top_ - 1);
    std::optional<std::size_t> line = findLineContaining(lines_, wanted, from);
    if (line) {
      top_ = static_cast<int>(*line) + 1;
      lastSearch_ = wanted;
      found_ = true;
    }
    // Put back before the message box opens, so that "Searching..." does not show behind it.
    restoreScreenRect(console_.screen, 9, 33, under);
    if (!line) messageBox(console_, "Not found!");
  }

  // Each line goes to the printer as it is made, so that Esc (looked for
  // before each line, and while a slow printer makes a line wait) stops the
  // printout after the current line, without the footer. A printout stopped
  // before its first line starts no printer at all.
  void print() {
    if (!printerReady(console_, 0)) return;
    const SavedScreen saved(console_);
    showPrintingBox(console_);
    ReportPrintout printout(title_);
    PrinterFeed printer(console_);
    std::size_t sent = 0;
    // The printout's text keeps growing, and `sent` marks how much of it has been handed over. The
    // head is already in the text, so the first call sends it together with the first line.
    auto sendNewText = [&] {
      const bool taken = printer.send(std::string_view(printout.text()).substr(sent));
      sent = printout.text().size();
      return taken;
    };
    bool fed = true;
    for (const std::string& line : lines_) {
      if (printer.escPressed()) break;
      printout.addLine(line);
      fed = sendNewText();
      if (!fed) break;
    }
    // Esc may have been seen while the last line was being taken, so it is asked for again here.
    // An empty report gets here too and prints its head and footer.
    if (fed && !printer.escSeen()) {
      printout.finish();
      sendNewText();
    }
    // Also called after Esc, to end a printer that was started. If nothing was sent it gives true,
    // and no error is shown.
    const bool printed = printer.finish();
    // Restored first, so the error box opens over the viewer and not over the printing box.
    saved.restore(console_);
    if (!printed) messageBox(console_, "Error printing report!");
  }

  Console& console_;
  const std::string& file_;
  std::string title_;
  std::vector<std::string> lines_;
  int top_ = 1, left_ = 1;
  std::string lastSearch_;
  bool found_ = false;  // a search of this call found a line
  std::uint8_t attribute_ = kWhiteOnBlack;
};

}  // namespace

void viewReport(Console& console, const std::string& file, const std::string& title, bool deleteAfterwards) {
  // Declared before the first return, so the removal also happens when the file cannot be read or
  // an exception ends the viewer.
  RemovedAfterwards removal(file, deleteAfterwards);
  if (!fileExists(file)) {
    messageBox(console, toUpper(file) + " not found!");
    return;
  }
  std::vector<std::string> lines;
  try {
    lines = readReport(file);
  } catch (const DosError&) {
    messageBox(console, "Error reading " + toUpper(file) + "!");
    return;
  }
  const SavedScreen saved(console);
  ReportViewer(console, file, title, std::move(lines)).run();
  saved.restore(console);
  console.refresh();
}

}  // namespace kt
