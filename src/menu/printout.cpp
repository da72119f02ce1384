/*
 * Builds the printed report as one string. The constructor writes the first head, addLine appends
 * report lines and starts a new page when the count passes the limit, and finish closes the text,
 * so it belongs after the last addLine. Everything but form feeds and the footer goes through
 * printLine, which cuts long lines and adds the line ends.
 */
#include "menu/printout.h"

#include <algorithm>
#include <vector>

#include "common/text.h"
#include "common/version.h"
#include "menu/centring.h"
#include "menu/printer.h"

namespace kt {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFormFeed = '\f';
constexpr int kPageNumberColumn = 73;
constexpr int kLastLineOfPage = 59;

// The blanks that centre the title (and its rule) in 80 columns.
std::string centringBlanks(std::size_t length) {
  // A text too wide to centre would give a negative start, so it begins at the left edge.
  return std::string(static_cast<std::size_t>(std::max(0, centredStart(40, static_cast<int>(length)))), ' ');
}

// A text followed by `suffix` in `column` (1-based), as the BASIC TAB puts it:
// a text that already reaches that column is followed by a new line.
std::vector<std::string> tabbed(std::string text, int column, std::string_view suffix) {
  const std::size_t before = static_cast<std::size_t>(column - 1);
  std::vector<std::string> lines;
  // For column 73 a text of exactly 72 characters still shares the line; one of 73 does not.
  if (text.size() > before) {
    lines.push_back(std::move(text));
    // A moved-from string has no specified content, so it is emptied before being filled with
    // blanks.
    text.clear();
  }
  text.resize(before, ' ');
  lines.push_back(text + std::string(suffix));
  return lines;
}

}  // namespace

std::string printFooter() {
  const std::string rule = std::string(10, ' ') + std::string(54, '-');
  return std::string(kLineEnd) + rule + std::string(kLineEnd) + "          Created by KESTREL BBS UTILITIES " +
         kVersionText + std::string(kLineEnd) + rule + std::string(kLineEnd) + kFormFeed;
}

ReportPrintout::ReportPrintout(std::string_view title) : title_(title) {
  const std::string blanks = centringBlanks(title_.size());
  printLine(blanks + title_);
  printLine(blanks + std::string(title_.size(), '-'));
  printLine("");
  printLine("");
}

void ReportPrintout::printLine(std::string_view line) {
  // The test comes last so that an empty line still prints its line end. 150 characters give lines
  // of 132 and 18, and exactly 132 give one.
  do {
    std::string_view piece = line.substr(0, kPrinterLineWidth);
    text_ += piece;
    text_ += kLineEnd;
    line.remove_prefix(piece.size());
  } while (!line.empty());
}

void ReportPrintout::startNextPage() {
  ++page_;
  // No line end follows, so the form feed stands directly before the new head.
  text_ += kFormFeed;
  const std::string blanks = centringBlanks(title_.size());
  for (const std::string& line : tabbed(blanks + title_, kPageNumberColumn, "Page " + padLeft(std::to_string(page_), 2)))
    printLine(line);
  for (const std::string& line : tabbed(blanks + std::string(title_.size(), '-'), kPageNumberColumn, std::string(7, '\xC4')))
    printLine(line);
  printLine("");
  linesOnPage_ = 5;
}

void ReportPrintout::addLine(std::string_view line) {
  std::string printed = trimTrailingBlanks(line);
  // Only report lines are changed here; the rule in a later page's head goes straight to printLine
  // and keeps its '\xC4'.
  std::replace(printed.begin(), printed.end(), '\xC4', '-');
  printLine(printed);
  // The count starts at 6 on the first page and 5 on later ones, so they take 54 and 55 report
  // lines. The new head is written as soon as a page is full, even if no line follows.
  if (++linesOnPage_ > kLastLineOfPage) startNextPage();
}

void ReportPrintout::finish() {
  printLine("");
  text_ += printFooter();
}

}  // namespace kt
