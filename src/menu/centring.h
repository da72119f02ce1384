#pragma once
// Positions that centre a text: "centre − length / 2, rounded", a half
// rounding up, so that a text of odd length sits on the centre column.
#include <cmath>

namespace kt {

inline int roundedHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

// Where a text of `length` starts to be centred on `centre`.
inline int centredStart(double centre, int length) { return roundedHalfUp(centre - length / 2.0); }

}  // namespace kt
