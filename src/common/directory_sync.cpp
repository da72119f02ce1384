#include "common/directory_sync.h"

#include "common/path_text.h"
#include "platform/env.h"

namespace kt {

void syncDirectoryOf(const std::string& path) {
  const std::string directory = directoryOf(path);
  env().syncDirectory(directory.empty() ? "." : directory);
}

}  // namespace kt
