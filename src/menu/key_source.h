#pragma once
// Where the front end's keys come from: the terminal, or a script in tests.
#include "menu/key.h"

namespace kt {

struct KeyEvent {
  enum Kind {
    kKey,      // `key` was pressed
    kTimeout,  // nothing arrived in the time given
    kHangUp,   // the terminal is gone (end of input, hang-up): no key will come
  };
  Kind kind = kTimeout;
  Key key;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits at most `timeoutMilliseconds` for a key (0: only looks; negative:
  // waits as long as it takes). Never busy-polls.
  virtual KeyEvent nextKey(int timeoutMilliseconds) = 0;
};

}  // namespace kt
