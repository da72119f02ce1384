#pragma once
// Keys pressed on the controlling terminal while a command runs, without
// waiting for Enter and without echo. The terminal gets its settings back when
// the watch ends, and when a signal ends the program meanwhile.
#include <memory>

#include "platform/replaceable_service.h"

namespace kt {

class KeyWatch {
 public:
  virtual ~KeyWatch() = default;
  // True when a key has been pressed since the last call; the key is taken.
  virtual bool keyPressed() = 0;
};

class TerminalKeys {
 public:
  virtual ~TerminalKeys() = default;
  // Nothing when there is no controlling terminal, or the program runs in its
  // background (a key there is not meant for it).
  virtual std::unique_ptr<KeyWatch> watch() = 0;
};

template <>
TerminalKeys& realService<TerminalKeys>();

}  // namespace kt
