#pragma once
// The walk over the BBS's system log that finds the calls ending with a lost
// carrier: a log-on line ("online") names the current caller, a log-off line
// ("offline") ends the call, and one that says "Carrier lost" ends it with a
// lost carrier of the current caller. Dates and times stand at fixed places:
// characters 1-9 ("dd-Mmm-yy") and 11-15 ("hh:mm").
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

struct LostCarrier {
  std::string date;  // characters 1-9 of the log-off line
  std::string time;  // characters 11-15
  std::string caller;
};

// The caller a log-on line names: from its 18th character up to the blank in
// front of "online". Nothing when the word stands too early to leave a name.
std::optional<std::string> loggedOnCaller(std::string_view line);

// Where the walk starts: behind the last line that holds "Lost Carrier Check"
// (0 when none does).
std::size_t walkStart(std::string_view log);

// The caller logged on where the walk starts (behind the marker at `start`):
// the one the walk of the lines from the marker before up to that marker
// leaves logged on, so that a call that ends with a lost carrier after a
// check is the caller's even when it began before. Empty at the beginning.
std::string callerAtWalkStart(std::string_view log, std::size_t start);

// The line LOSTCARRIER appends behind the lines it examined, CR LF included.
std::string carrierCheckLine(const DateTime& now);

class LostCarrierWalk {
 public:
  // `caller`: the caller logged on where the walk starts (a walk taken up again).
  explicit LostCarrierWalk(std::function<void(const LostCarrier&)> onLostCarrier, std::string caller = {})
      : onLostCarrier_(std::move(onLostCarrier)), caller_(std::move(caller)) {}

  // The caller logged on behind the lines walked so far (empty: nobody).
  const std::string& caller() const { return caller_; }

  // One line of the log, without its line end.
  void line(std::string_view line);

  // Walks the whole lines of `bytes` (ended by CR LF, a lone CR or a lone
  // LF); returns how many bytes they take. The rest, an open last line, waits
  // for more bytes or for finish().
  std::size_t wholeLines(std::string_view bytes);
  // Walks the rest as the log's last line.
  void finish(std::string_view rest);

 private:
  std::function<void(const LostCarrier&)> onLostCarrier_;
  std::string caller_;
};

}  // namespace kt
