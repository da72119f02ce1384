#pragma once
// LISTS: the master list of every file of the areas up to a security level
// and the list of the files new in the last days, for callers to download.
#include <string>

namespace kt {

// Arguments, upper-cased: MASTERFILE NEWFILE SECURITY DAYS.
void listsCommand(const std::string& arguments);

}  // namespace kt
