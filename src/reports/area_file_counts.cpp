/*
 * Builds the figures of one file area by walking its list and looking up each entry's name in a
 * single listing of the download directory. Each entry counts as either online or offline, so
 * files equals their sum.
 */
#include "reports/area_file_counts.h"

#include "common/numeric_value.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "reports/area_directory_files.h"

namespace kt {

void AreaFileCounts::add(const AreaFileCounts& other) {
  files += other.files;
  online += other.online;
  bytes += other.bytes;
  fresh += other.fresh;
  offline += other.offline;
  downloads += other.downloads;
}

std::int64_t listedDownloads(std::string_view line, char counterOpen, char counterClose) {
  const std::size_t open = line.find(counterOpen);
  const std::size_t close = line.find(counterClose);
  // With [ and ] as counters, [0012] closes five characters on and is read, while [00012] closes
  // six on and gives 0.
  if (open == std::string_view::npos || close == std::string_view::npos || close > open + 5) return 0;
  return static_cast<std::int64_t>(roundedValue(numericValue(line.substr(open + 1))));
}

AreaFileCounts countAreaFiles(const FileArea& area, std::int32_t newAfterDay, char counterOpen, char counterClose) {
  AreaFileCounts counts;
  const AreaDirectoryFiles directory(area.path);
  for (const std::string& line : readListLines(area.listPath)) {
    if (!isEntryLine(line)) continue;
    ++counts.files;
    counts.downloads += listedDownloads(line, counterOpen, counterClose);
    if (const std::optional<AreaFile> file = directory.find(entryName(line))) {
      ++counts.online;
      counts.bytes += file->size;
      // A file stamped on the cut-off day itself is not new.
      if (file->dayNumber > newAfterDay) ++counts.fresh;
    } else {
      ++counts.offline;
    }
  }
  return counts;
}

}  // namespace kt
