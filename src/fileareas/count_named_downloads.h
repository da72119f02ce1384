#pragma once
// Raising download counters for files sent by bare name (a log that names no
// directory): every area whose download directory holds one of the names has
// its list's entries of all the sent names raised, a name sent twice by two.
#include <optional>
#include <string>
#include <vector>

#include "fileareas/area_table.h"
#include "fileareas/counted_lists.h"
#include "fileareas/download_counter.h"

namespace kt {

void countNamedDownloads(const AreaTable& areas, const std::vector<std::string>& names, const CounterStyle& style,
                         const std::optional<LogMarker>& marker = {});

}  // namespace kt
