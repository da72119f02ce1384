#pragma once
// One area's part of the master list and of the new-files list: every line
// of its file list, the entries of files with their size and date (or the
// missing-file text), the continuation lines of a new file following it into
// the new-files list. The list is read once, and each listed file looked up
// in one listing of the download directory.
#include <cstdint>
#include <string>

#include "fileareas/area_table.h"
#include "lists/list_figures.h"

namespace kt {

struct ListingRules {
  std::int64_t firstNewDay = 0;  // a file stamped on this day number or later is new
  std::string missingFileText;   // 17 characters, for a listed file not on disk
};

struct AreaListing {
  ListFigures figures;
  std::string master;  // lines for the master list, CR LF ended
  std::string fresh;   // lines for the new-files list
};

// The area's list exists.
AreaListing listArea(const FileArea& area, const ListingRules& rules);

}  // namespace kt
