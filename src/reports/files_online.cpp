#include "reports/files_online.h"

#include "common/path_text.h"
#include "platform/env.h"

namespace kt {

FilesOnline filesOnline(const AreaTable& areas) {
  FilesOnline online;
  for (const FileArea& area : areas) {
    if (area.path.empty()) continue;  // an area without a directory has no files
    std::vector<DirEntry> files;
    try {
      files = env().findFiles(withTrailingSeparator(area.path) + "*.*", attr::kNormal);
    } catch (const DosError&) {
      continue;  // a drive or directory that is not there holds no files online
    }
    for (const DirEntry& file : files) {
      ++online.count;
      online.bytes += static_cast<std::int64_t>(file.size);
    }
  }
  return online;
}

}  // namespace kt
