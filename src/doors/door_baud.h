#pragma once
// The new text of a door information file with another baud rate.
#include <optional>
#include <string>
#include <vector>

namespace kt {

inline constexpr int kDoorInfoLines = 12;

// The first twelve `lines` with line 5 turned into `baud` followed by the
// old line 5 from its first blank on, each ended by CR LF; the lines after
// the twelfth are dropped. Throws DosError for a file of fewer than twelve
// lines (62) or a line 5 without a blank (5), as the file is then no door
// information file this can change.
std::string doorInfoWithBaud(const std::vector<std::string>& lines, const std::string& baud);

}  // namespace kt
