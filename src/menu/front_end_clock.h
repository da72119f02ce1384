#pragma once
// The time as the front end sees it: the wall clock it shows and a steady
// count of milliseconds for the screen saver. Tests give their own.
#include <cstdint>

#include "platform/env.h"

namespace kt {

class FrontEndClock {
 public:
  virtual ~FrontEndClock() = default;
  virtual DateTime now() = 0;
  virtual std::uint64_t milliseconds() = 0;
};

// The platform's clocks.
class EnvClock : public FrontEndClock {
 public:
  DateTime now() override { return env().now(); }
  std::uint64_t milliseconds() override { return env().monotonicMilliseconds(); }
};

}  // namespace kt
