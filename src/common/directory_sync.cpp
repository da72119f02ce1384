/*
 * Forces finished work onto the disk, a directory's names or one file's bytes, and lets a failing
 * flush reach the caller as DosError.
 */
#include "common/directory_sync.h"

#include <memory>

#include "common/file_helpers.h"
#include "common/path_text.h"
#include "platform/env.h"

namespace kt {

void syncDirectoryOf(const std::string& path) {
  const std::string directory = directoryOf(path);
  env().syncDirectory(directory.empty() ? "." : directory);
}

void syncFile(const std::string& path) {
  std::unique_ptr<File> file = env().open(path, OpenMode::kAppend);
  try {
    file->sync();
    file->close();
  } catch (const DosError&) {
    // A second failure while closing must not replace the error being rethrown.
    closeQuietly(file);
    throw;
  }
}

}  // namespace kt
