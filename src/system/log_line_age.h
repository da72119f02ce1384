#pragma once
// The age of a dated log line: the lines of the BBS's text logs begin with a
// date "dd-Mmm-yy".
#include <optional>
#include <string_view>

#include "platform/env.h"

namespace kt {

// Days from the line's date at 00:00 to `now` (a fraction of a day included);
// nothing when the line does not begin with a date. Two-digit years are read
// as 1980-2079.
std::optional<double> logLineAgeInDays(std::string_view line, const DateTime& now);

}  // namespace kt
