#pragma once
// The numbers that command arguments carry: a text read as the BASIC VAL
// function reads it (leading blanks, a sign, digits, a decimal part; reading
// stops at the first other character, no number at all reads as 0).
#include <string_view>

namespace kt {

double numericValue(std::string_view text);

// True when the text, blanks around it aside, is one number and nothing else
// ("12", "-1", "2.5"); the commands refuse other texts instead of reading 0.
bool isNumberText(std::string_view text);

// Rounded to the nearest whole number, halves to the even one (as BASIC's
// CINT rounds).
double roundedValue(double value);

}  // namespace kt
