#pragma once
// A front-end console for tests: keys from a script, a clock that moves only
// when the script waits, and a display that shows nothing. Screens are read
// back from console.screen.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/day_number.h"
#include "menu/console.h"

namespace fixture {

// Wall time from a start moment plus the milliseconds the script has waited.
class ManualClock : public kt::FrontEndClock {
 public:
  explicit ManualClock(kt::DateTime start = {2026, 12, 23, 14, 5, 9}) : start_(start) {}
  kt::DateTime now() override {
    std::int64_t seconds = start_.hour * 3600 + start_.minute * 60 + start_.second +
                           static_cast<std::int64_t>(milliseconds_ / 1000);
    std::int32_t day = kt::dayNumberOf(start_.year, start_.month, start_.day) + static_cast<std::int32_t>(seconds / 86400);
    seconds %= 86400;
    kt::DateTime when = civilDate(day);
    when.hour = static_cast<int>(seconds / 3600);
    when.minute = static_cast<int>(seconds / 60 % 60);
    when.second = static_cast<int>(seconds % 60);
    return when;
  }
  std::uint64_t milliseconds() override { return milliseconds_; }
  void advance(std::uint64_t milliseconds) { milliseconds_ += milliseconds; }

 private:
  static kt::DateTime civilDate(std::int32_t dayNumber) {
    kt::DateTime when;
    for (int year = 1980;; ++year) {
      for (int month = 1; month <= 12; ++month) {
        static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int length = kLengths[month] + (month == 2 && kt::isLeapYear(year) ? 1 : 0);
        std::int32_t first = kt::dayNumberOf(year, month, 1);
        if (dayNumber < first + length) {
          when.year = year;
          when.month = month;
          when.day = static_cast<int>(dayNumber - first + 1);
          return when;
        }
      }
    }
  }
  kt::DateTime start_;
  std::uint64_t milliseconds_ = 0;
};

// Keys in order; an idle step lets time pass with no key (the clock moves
// as the reader waits); a hang-up step ends the terminal.
class ScriptedKeySource : public kt::KeySource {
 public:
  explicit ScriptedKeySource(ManualClock& clock) : clock_(clock) {}

  ScriptedKeySource& press(kt::Key key) {
    steps_.push_back({Step::kKey, key, 0, {}});
    return *this;
  }
  ScriptedKeySource& press(std::initializer_list<kt::Key> keys) {
    for (kt::Key key : keys) press(key);
    return *this;
  }
  // Each character as a key ("\r" is Enter, "\x1B" Esc).
  ScriptedKeySource& type(std::string_view text) {
    for (char c : text) press(kt::Key::of(c));
    return *this;
  }
  ScriptedKeySource& idle(std::uint64_t milliseconds) {
    steps_.push_back({Step::kIdle, {}, milliseconds, {}});
    return *this;
  }
  // Runs `inspect` when the front end asks for the next key after the steps
  // before it (to look at the screen at that point), then goes on.
  ScriptedKeySource& check(std::function<void()> inspect) {
    steps_.push_back({Step::kCheck, {}, 0, std::move(inspect)});
    return *this;
  }
  ScriptedKeySource& hangUp() {
    steps_.push_back({Step::kHangUp, {}, 0, {}});
    return *this;
  }
  bool finished() const { return steps_.empty(); }

  kt::KeyEvent nextKey(int timeoutMilliseconds) override {
    if (steps_.empty()) throw std::logic_error("the key script ran out while the front end waited for a key");
    while (steps_.front().kind == Step::kCheck) {
      std::function<void()> inspect = std::move(steps_.front().inspect);
      steps_.pop_front();
      inspect();
      if (steps_.empty()) throw std::logic_error("the key script ran out while the front end waited for a key");
    }
    Step& step = steps_.front();
    if (step.kind == Step::kKey) {
      kt::KeyEvent event{kt::KeyEvent::kKey, step.key};
      steps_.pop_front();
      return event;
    }
    if (step.kind == Step::kHangUp) return {kt::KeyEvent::kHangUp, {}};
    if (timeoutMilliseconds == 0) return {};
    std::uint64_t wait = timeoutMilliseconds < 0 ? step.milliseconds
                                                 : std::min<std::uint64_t>(step.milliseconds, timeoutMilliseconds);
    clock_.advance(wait);
    step.milliseconds -= wait;
    if (step.milliseconds == 0) steps_.pop_front();
    return {};
  }

 private:
  struct Step {
    enum Kind { kKey, kIdle, kHangUp, kCheck } kind;
    kt::Key key;
    std::uint64_t milliseconds;
    std::function<void()> inspect;
  };
  ManualClock& clock_;
  std::deque<Step> steps_;
};

// The three together with a console in colour (or another video mode).
struct ScriptedConsole {
  explicit ScriptedConsole(kt::VideoMode mode = kt::VideoMode::kColour80) : console(keys, display, clock, mode) {}
  ManualClock clock;
  ScriptedKeySource keys{clock};
  kt::NullDisplay display;
  kt::Console console;

  // The characters of row `row` from `left` to `right` (1-based, inclusive).
  std::string text(int row, int left = 1, int right = 80) const {
    return std::string(console.screen.rowText(row).substr(static_cast<std::size_t>(left - 1),
                                                          static_cast<std::size_t>(right - left + 1)));
  }
  std::uint8_t attribute(int row, int column) const { return console.screen.cell(row, column).attribute; }
};

}  // namespace fixture
