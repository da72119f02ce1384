#pragma once
// The name of a user's file in the BBS's per-user files directory: the CRC-32
// register of the upper-cased user name as eight upper-case hexadecimal digits
// (leading zeros kept), then ".INF".
#include <string>
#include <string_view>

namespace kt {

std::string perUserFileName(std::string_view userName);

}  // namespace kt
