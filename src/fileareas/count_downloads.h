#pragma once
// Raising the download counters of the files named by full paths (a file sent
// three times is named three times and counted three times): in every area
// whose download directory is the path's directory, each entry line of the
// file gets bumpCounter and one "File: " line on the screen. Each list is read
// once and, when it changes, written once, keeping its date and time stamp.
// An area whose list is missing is passed over with one line naming it.
#include <optional>
#include <string>
#include <vector>

#include "fileareas/area_table.h"
#include "fileareas/counted_lists.h"
#include "fileareas/download_counter.h"

namespace kt {

// With a marker for the log the paths come from, appended once the counts are
// in (see counted_lists.h).
void countDownloads(const AreaTable& areas, const std::vector<std::string>& paths, const CounterStyle& style,
                    const std::optional<LogMarker>& marker = {});
// With the areas of FLSEARCH.BBS and the configured counters.
void countDownloads(const std::vector<std::string>& paths);

// "File: NAME           Area: AREA NAME                      04"
std::string counterRaisedLine(std::string_view name, std::string_view areaName, std::string_view digits);

}  // namespace kt
