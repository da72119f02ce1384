#pragma once
// How long ago a user last called, for KILL.
#include <optional>
#include <string_view>

#include "platform/env.h"

namespace kt {

// Days from the date of the last call ("mm-dd-yy", taken at midnight) to
// `now`, with the time of day as a fraction. Nothing when the date cannot be
// read (not three numbers joined by "-", or no real date).
std::optional<double> daysSinceLastCall(std::string_view lastCallDate, const DateTime& now);

}  // namespace kt
