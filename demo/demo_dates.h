#pragma once
// Dates relative to today, for the demo's records, logs and file stamps.
#include <string>

#include "platform/env.h"

namespace kt::demo {

// The day `daysAgo` before `today`, at the given time of day.
DateTime daysBefore(const DateTime& today, int daysAgo, int hour = 0, int minute = 0, int second = 0);
// "mm-dd-yy" of the day `daysAgo` before `today`, as the user records keep
// dates.
std::string dateDaysAgo(const DateTime& today, int daysAgo);

}  // namespace kt::demo
