#include "doors/door_baud.h"

#include "platform/dos_error.h"

namespace kt {

namespace {

// The BASIC run-time error of a text function given a position of 0.
constexpr int kIllegalFunctionCall = 5;
constexpr std::size_t kBaudLine = 4;  // line 5, 0-based

}  // namespace

std::string doorInfoWithBaud(const std::vector<std::string>& lines, const std::string& baud) {
  if (lines.size() < kDoorInfoLines)
    throw DosError(dos_error::kInputPastEnd, "door information file of " + std::to_string(lines.size()) + " lines");
  const std::size_t blank = lines[kBaudLine].find(' ');
  if (blank == std::string::npos) throw DosError(kIllegalFunctionCall, "no blank in line 5 of the door information file");
  std::string text;
  for (std::size_t i = 0; i < kDoorInfoLines; ++i)
    text += (i == kBaudLine ? baud + lines[i].substr(blank) : lines[i]) + "\r\n";
  return text;
}

}  // namespace kt
