#pragma once
// Two runs of ktool at once take turns over a file family (the message base,
// the user base, a file list): a command that changes the family holds the
// exclusive advisory lock of the family's directory from its first read to
// its last write. A second run waits for it, saying so once on standard error
// after a second; KTOOL_LOCK_WAIT (seconds, default 300, 0 = do not wait)
// bounds the wait, after which the run ends with status 1 having changed
// nothing. The DOS nodes, which do not lock, are not affected.
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

class FamilyLock {
 public:
  // `directory` is the family's directory; `family` names it in the waiting
  // line ("the message base").
  FamilyLock(const std::string& directory, const std::string& family);
  FamilyLock(FamilyLock&&) = default;
  FamilyLock& operator=(FamilyLock&&) = default;

 private:
  std::unique_ptr<DirectoryLock> lock_;
};

// The longest wait in milliseconds, as KTOOL_LOCK_WAIT gives it.
std::uint64_t lockWaitLimitMilliseconds();

}  // namespace kt
