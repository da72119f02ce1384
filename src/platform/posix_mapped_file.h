#pragma once
// A host file's bytes as a MappedFile: mapped read-only from the file cache,
// or, on a file system that cannot map files, read into memory instead.
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// Maps the file open on `fd` (for reading) as it is now; the descriptor stays
// the caller's and may be closed at once. `name` is the BBS path for error
// details.
std::unique_ptr<MappedFile> mapPosixFile(int fd, const std::string& name);

}  // namespace kt
