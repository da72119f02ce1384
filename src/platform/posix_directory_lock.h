#pragma once
// Exclusive advisory locks on host directories (flock on a descriptor of the
// directory), counted per process so that a command that runs another
// command can take the same lock again.
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// Nothing when another process holds the lock; throws DosError when the
// directory cannot be opened. `name` is the BBS path for error details.
std::unique_ptr<DirectoryLock> tryLockHostDirectory(const std::string& hostDir, const std::string& name);

}  // namespace kt
