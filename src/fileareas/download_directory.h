#pragma once
// The names in an area's download directory, listed once for all the lookups
// a command makes in it. Any entry counts, as for a directory search with
// hidden, system and directory entries included.
#include <string>
#include <string_view>
#include <unordered_set>

namespace kt {

class DownloadDirectory {
 public:
  // Throws DosError when the directory cannot be listed.
  explicit DownloadDirectory(const std::string& areaPath);
  // True when `name` is found in the directory, letter case ignored.
  bool holds(std::string_view name) const;

 private:
  std::string areaPath_;
  std::unordered_set<std::string> names_;
};

}  // namespace kt
