#pragma once
#include <memory>

#include "platform/env.h"

namespace kt {

// The real system: POSIX files, the drive map of KBBS_DRIVES, the terminal.
std::unique_ptr<Env> makePosixEnv();

}  // namespace kt
