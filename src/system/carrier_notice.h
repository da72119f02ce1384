#pragma once
// The text of the message a caller gets for a lost carrier: the template's
// lines, in each the first Ctrl-D replaced by the date of the lost carrier and
// the first Ctrl-T by its time, then an empty line and the tear line. CR LF
// line ends.
#include <string>
#include <vector>

#include "system/lost_carrier_walk.h"

namespace kt {

std::string carrierNoticeText(const std::vector<std::string>& templateLines, const LostCarrier& event);

}  // namespace kt
