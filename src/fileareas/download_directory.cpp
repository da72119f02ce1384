#include "fileareas/download_directory.h"

#include "common/file_helpers.h"
#include "common/text.h"
#include "fileareas/list_line.h"
#include "platform/env.h"

namespace kt {

DownloadDirectory::DownloadDirectory(const std::string& areaPath) : areaPath_(areaPath) {
  std::vector<std::string> names = env().entryNames(areaPath);
  names_.reserve(names.size());
  for (std::string& name : names) names_.insert(std::move(name));
}

bool DownloadDirectory::holds(std::string_view name) const {
  // A name that a directory search would read as a pattern or a path is
  // looked up the way the search reads it.
  if (name.empty() || name.find_first_of("*?\\/:") != std::string_view::npos || name.front() == '.' ||
      name.back() == '.')
    return fileInfo(areaFilePath(areaPath_, name)).size >= 0;
  return names_.count(toUpper(name)) > 0;
}

}  // namespace kt
