#pragma once
// The mailer's time stamps: whole seconds since 1970-01-01 00:00, counted on
// the local clock as it reads (no time-zone or summer-time correction).
#include <cstdint>

#include "platform/env.h"

namespace kt {

std::int64_t secondsSince1970(const DateTime& when);
DateTime dateTimeOfSecondsSince1970(std::int64_t seconds);

}  // namespace kt
