#include "reports/area_directory_files.h"

#include <limits>

#include "common/day_number.h"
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

AreaFile areaFileOf(std::uint64_t size, DateTime stamp) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  stamp.second = stamp.second / 2 * 2;
  return AreaFile{static_cast<std::int64_t>(size > kMax ? kMax : size), dayNumberOf(stamp.year, stamp.month, stamp.day),
                  stamp};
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
  for (const DirEntry& entry : entries) files_.emplace(entry.name, areaFileOf(entry.size, entry.stamp));
}

std::optional<AreaFile> AreaDirectoryFiles::find(std::string_view name) const {
  // A listed name with wildcards would stand for whatever file it matches
  // first; it names no file of its own, so it is not online.
  if (areaPath_.empty() || name.find_first_of("*?") != std::string_view::npos) return std::nullopt;
  if (isSearchText(name)) {
    std::vector<DirEntry> found;
    try {
      found = env().findFiles(areaFilePath(areaPath_, name), attr::kHidden | attr::kSystem | attr::kDirectory);
    } catch (const DosError&) {
      return std::nullopt;
    }
    if (found.empty()) return std::nullopt;
    return areaFileOf(found.front().size, found.front().stamp);
  }
  auto found = files_.find(toUpper(name));
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

}  // namespace kt
