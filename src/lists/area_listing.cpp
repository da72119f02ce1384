/*
 * Turns one area's file list into report text and totals in a single pass. listArea looks up each
 * entry in the directory, has appendEntry lay it out in the master text, and copies the entry of a
 * new file from there into the fresh text.
 */
#include "lists/area_listing.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/day_number.h"
#include "common/format.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "reports/area_directory_files.h"
#include "reports/report_cells.h"

namespace kt {

namespace {

constexpr std::string_view kNoDescription = "New file.  Not yet commented.";

// The text after the first blank with its leading blanks removed; the
// stand-in text for a line without a blank.
std::string_view descriptionOf(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return kNoDescription;
  std::string_view rest = line.substr(blank + 1);
  // For a rest of nothing but blanks the search returns npos; the minimum keeps remove_prefix
  // within the view.
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return rest;
}

// The name padded to 13, a blank, the size-and-date column of 18, the
// description; trailing blanks removed.
void appendEntry(std::string& to, std::string_view line, const std::optional<AreaFile>& file,
                 const std::string& missingFileText) {
  const std::size_t start = to.size();
  appendPadded(to, entryName(line), 13);
  to += ' ';
  if (file) {
    appendRightAligned(to, formatNumber(file->size, "#######"), 7);
    to += ' ';
    to += shortDateText(file->stamp);
    to += ' ';
  } else {
    // The 17 characters and a blank fill the same 18 columns as size and date.
    to += missingFileText;
    to += ' ';
  }
  to += descriptionOf(line);
  const std::size_t end = to.find_last_not_of(' ');
  // Trimming stops at start, since the text before it belongs to earlier lines.
  to.resize(end == std::string::npos || end < start ? start : end + 1);
  to += "\r\n";
}

}  // namespace

AreaListing listArea(const FileArea& area, const ListingRules& rules) {
  AreaListing listing;
  const AreaDirectoryFiles directory(area.path);
  // Carries the last entry's result to the lines below it; head lines before any entry stay out of
  // the fresh text.
  bool lastNew = false;
  for (const std::string& line : readListLines(area.listPath)) {
    if (!isFileEntryLine(line)) {
      listing.master += line;
      listing.master += "\r\n";
      if (lastNew) {
        listing.fresh += line;
        listing.fresh += "\r\n";
      }
      continue;
    }
    const std::optional<AreaFile> file = directory.find(entryName(line));
    const std::size_t entryStart = listing.master.size();
    appendEntry(listing.master, line, file, rules.missingFileText);
    // A missing file also resets this, so its continuation lines do not follow an earlier new
    // file.
    lastNew = file && file->dayNumber >= rules.firstNewDay;
    if (!file) continue;
    ++listing.figures.files;
    listing.figures.bytes += file->size;
    if (lastNew) {
      ++listing.figures.fresh;
      listing.figures.freshBytes += file->size;
      listing.fresh.append(listing.master, entryStart);
    }
  }
  return listing;
}

}  // namespace kt
