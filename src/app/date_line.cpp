/*
 * Joins the formatted clock time and the free memory, both read through env(), into one line.
 */
#include "app/date_line.h"

#include "common/format.h"
#include "platform/env.h"

namespace kt {

std::string dateLine() {
  return formatDate(env().now(), "dddd dd mmm yyyy hh:mm am/pm") + ". " +
         defaultNumberText(static_cast<std::int64_t>(env().freeMemory())) + " bytes free.";
}

}  // namespace kt
