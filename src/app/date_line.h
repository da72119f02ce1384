#pragma once
#include <string>

namespace kt {

// "Monday 21 Dec 1992 09:05 pm.  312480 bytes free." — the current date and
// time and the free memory, without line ends.
std::string dateLine();

}  // namespace kt
