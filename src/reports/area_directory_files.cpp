#include "reports/area_directory_files.h"

#include "common/day_number.h"
#include "common/file_helpers.h"
#include "common/text.h"
#include "fileareas/list_line.h"
#include "platform/env.h"

namespace kt {

namespace {

// A name that a directory search reads as a pattern or as a path.
bool isSearchText(std::string_view name) {
  return name.empty() || name.find_first_of("*?\\/:") != std::string_view::npos || name.front() == '.' ||
         name.back() == '.';
}

}  // namespace

AreaDirectoryFiles::AreaDirectoryFiles(const std::string& areaPath) : areaPath_(areaPath) {
  if (areaPath.empty()) return;  // an area without a directory has no files
  std::vector<DirEntry> entries;
  try {
    entries = env().findFiles(areaFilePath(areaPath, "*.*"), attr::kHidden | attr::kSystem | attr::kDirectory);
  } catch (const DosError&) {
    return;
  }
  files_.reserve(entries.size());
  for (const DirEntry& entry : entries)
    files_.emplace(entry.name, AreaFile{static_cast<std::int64_t>(entry.size),
                                        dayNumberOf(entry.stamp.year, entry.stamp.month, entry.stamp.day)});
}

std::optional<AreaFile> AreaDirectoryFiles::find(std::string_view name) const {
  // A listed name with wildcards would stand for whatever file it matches
  // first; it names no file of its own, so it is not online.
  if (areaPath_.empty() || name.find_first_of("*?") != std::string_view::npos) return std::nullopt;
  if (isSearchText(name)) {
    const FileInfo info = fileInfo(areaFilePath(areaPath_, name));
    if (info.size < 0) return std::nullopt;
    return AreaFile{info.size, info.dayNumber};
  }
  auto found = files_.find(toUpper(name));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

}  // namespace kt
