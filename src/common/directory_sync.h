#pragma once
#include <string>

namespace kt {

// Flushes the directory that holds `path` (the current directory for a bare
// name): names created, renamed or removed there are on the disk afterwards.
void syncDirectoryOf(const std::string& path);

// Flushes what has been written to the file `path` (by this program or
// another) to the disk.
void syncFile(const std::string& path);

}  // namespace kt
