#pragma once
// The Australian states and territories of PAMS2BBS, told apart by the area
// code in a system's telephone number, and the speeds of the modem standards
// a PAMS record names.
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// True when `state` (upper case) is one of VIC, TAS, WA, QLD, ACT, NT, SA, NSW.
bool isPamsState(std::string_view state);
// True when the telephone number holds one of the state's area-code prefixes
// and not its excluded one: NSW takes (02), (04.. and (06.. but not (06) (the
// ACT); SA takes (08.. but not (089) (the NT).
bool phoneInState(std::string_view phone, std::string_view state);
// The speed of the fastest standard named, tested in the order V.21, V.23,
// V.22, V.22bis, V.32, V.32bis (the last found wins); 0 for none.
std::uint16_t modemSpeed(std::string_view standards);

}  // namespace kt
