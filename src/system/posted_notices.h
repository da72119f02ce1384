#pragma once
// Finding the notices of a lost carrier check in the message base, so that a
// notice is posted once however often the check is cut off and run again: a
// notice is in the base when a header from the check's first one on is from
// the sysop to the caller, on the board, with the subject "Carrier Lost", and
// its text ends with the notice's text (which holds the date and time of the
// lost carrier). Each header stands for one notice.
#include <vector>

#include "system/lost_carrier_record.h"

namespace kt {

inline constexpr const char* kCarrierNoticeSubject = "Carrier Lost";

// For each notice of the record, whether the base holds it.
std::vector<bool> noticesInBase(const CarrierCheckRecord& record);

// The headers MSGHDR.BBS holds now (whole ones): where the next notice goes.
std::int64_t messageHeaderCount();

}  // namespace kt
