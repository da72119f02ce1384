#pragma once
// The files of an area's download directory with their sizes and stamps,
// listed once for all the lookups of the file-area report and the master
// lists (one directory read, as `ls -l` makes, instead of a search for every
// listed file).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/env.h"

namespace kt {

struct AreaFile {
  std::int64_t size = 0;
  std::int32_t dayNumber = 0;  // of its DOS date stamp
  DateTime stamp;              // last write, two-second resolution
};

class AreaDirectoryFiles {
 public:
  // A directory that cannot be listed holds nothing.
  explicit AreaDirectoryFiles(const std::string& areaPath);
  // The entry of `name` (letter case ignored), as fileInfo finds it: hidden,
  // system and directory entries included.
  std::optional<AreaFile> find(std::string_view name) const;

 private:
  std::string areaPath_;
  std::unordered_map<std::string, AreaFile> files_;
};

}  // namespace kt
