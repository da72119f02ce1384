#pragma once
// The lock keys of a Linux virtual console (the keyboard flags the kernel
// keeps for it), for the BBS's yell switch on Scroll Lock. The console is the
// one KTOOL_CONSOLE names (/dev/tty1), else the controlling terminal when that
// is a virtual console. No other console is touched: the one in front (tty0)
// need not be the BBS's.
#include <memory>
#include <string>

#include "platform/replaceable_service.h"

namespace kt {

class LockKeys {
 public:
  virtual ~LockKeys() = default;
  virtual bool scrollLock() = 0;
  // Sets or clears Scroll Lock; Num Lock and Caps Lock stay as they are.
  virtual void setScrollLock(bool on) = 0;
};

struct LockKeysOpening {
  std::unique_ptr<LockKeys> keys;  // nothing: no console whose flags may be changed
  std::string whyNot;
};

class ConsoleKeyboard {
 public:
  virtual ~ConsoleKeyboard() = default;
  virtual LockKeysOpening openLockKeys() = 0;
};

template <>
ConsoleKeyboard& realService<ConsoleKeyboard>();

}  // namespace kt
