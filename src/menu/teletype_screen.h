#pragma once
// The output channel's screen while the front end runs a command: the text
// goes into the screen buffer from the cursor on, as a DOS screen shows it,
// scrolling the whole screen at the bottom; nothing is written past the screen.
#include <string_view>

#include "common/output_channel.h"
#include "menu/console.h"

namespace kt {

class TeletypeScreen : public Screen {
 public:
  explicit TeletypeScreen(Console& console) : console_(console) {}
  void show(std::string_view text) override;
  // Brings the display up to date with everything shown so far.
  void flush();

 private:
  void newLine();
  Console& console_;
  std::uint64_t lastRefresh_ = 0;
};

// Puts a teletype in place of the channel's screen while in scope.
class ScopedTeletype {
 public:
  explicit ScopedTeletype(Console& console);
  ~ScopedTeletype();
  ScopedTeletype(const ScopedTeletype&) = delete;
  ScopedTeletype& operator=(const ScopedTeletype&) = delete;

 private:
  TeletypeScreen teletype_;
  Screen* previous_;
};

}  // namespace kt
