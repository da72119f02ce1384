#pragma once
// An open host file descriptor as a File: positioned reads and writes that
// retry interrupted calls and loop over short transfers.
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// Takes ownership of `fd`; `name` is the BBS path for error details. In
// kAppend mode the descriptor must have been opened with O_APPEND.
std::unique_ptr<File> makePosixFile(int fd, std::string name, OpenMode mode);

FileStatus fileStatusOf(const struct stat& info);

}  // namespace kt
