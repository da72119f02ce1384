#pragma once
// The figures of one row of the file-area report.
#include <cstdint>
#include <string_view>

#include "fileareas/area_table.h"

namespace kt {

struct AreaFileCounts {
  // 64-bit: an area of today's size holds more than 4 GB.
  std::int64_t files = 0;
  std::int64_t online = 0;
  std::int64_t bytes = 0;
  std::int64_t fresh = 0;  // online and stamped after the cut-off day
  std::int64_t offline = 0;
  std::int64_t downloads = 0;

  void add(const AreaFileCounts& other);
};

// The listed files of the area's list (which exists), looked up in its
// download directory. `newAfterDay` is the day number after which a file is new.
AreaFileCounts countAreaFiles(const FileArea& area, std::int32_t newAfterDay, char counterOpen, char counterClose);

// The download count an entry line carries: the value behind the first
// opening counter character when the first closing one stands at most five
// characters behind it; 0 otherwise.
std::int64_t listedDownloads(std::string_view line, char counterOpen, char counterClose);

}  // namespace kt
