#pragma once
// The work record of a lost carrier check: written (flushed) before its first
// notice is posted and removed once the notices, the counts and the check
// marker are all on the disk, so that a run cut off anywhere leaves the next
// run knowing exactly what was decided. It names every notice (the caller and
// the date and time of the lost carrier, from which the notice's text is
// made again), where in the message base the run's first notice went, the
// count each caller's user had before the run, and the marker line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/lost_carrier_walk.h"

namespace kt {

// A user whose lost-carrier count the check raises.
struct CountedUser {
  std::string name;
  std::int64_t index = 0;       // record in USERS.BBS
  std::int16_t countBefore = 0;  // before the check
};

struct CarrierCheckRecord {
  std::string board;  // as typed
  std::string sysop;  // the notices' sender
  std::vector<std::string> templateLines;
  // Headers in MSGHDR.BBS before the first notice: the run's notices lie behind.
  std::int64_t headersBefore = 0;
  // How many bytes of the log are examined, the last of them (to find the
  // place again in a log another program rewrote meanwhile) and the caller
  // logged on there.
  std::uint64_t examined = 0;
  std::string examinedTail;
  std::string caller;
  std::string marker;  // the check marker line, CR LF included
  std::vector<LostCarrier> notices;
  std::vector<CountedUser> users;
};

// The record's file: a hidden name beside the log, of the log's own name.
std::string carrierCheckRecordPath(const std::string& log);

std::string carrierCheckRecordText(const CarrierCheckRecord& record);
// Nothing when the text is not a record of this kind.
std::optional<CarrierCheckRecord> parseCarrierCheckRecord(std::string_view text);

}  // namespace kt
