#pragma once
// The door usage graph the callers are shown: a bar chart of the counters of
// the doors in use, one page per 22 doors, each page as plain code-page-437
// text and as the same picture with ANSI colours.
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

inline constexpr int kDoorsPerGraphPage = 22;

struct GraphDoor {
  std::string name;  // padded with blanks to 12 characters when shorter
  int count = 0;     // the counter as the graph draws it, at most 32767
};

// The counter as the graph draws it: a 16-bit value, a larger counter
// drawn as a full bar.
int graphCount(std::int32_t counter);

// The row values from `max` down: a step of max / 12 (rounded, halves to the
// even number) above 11, else 1, while the value is not below 0.
std::vector<int> graphRows(int max);

// Number of pages for `doors` doors: one more than the full pages of 22.
int graphPageCount(std::size_t doors);

struct GraphPage {
  std::string plain;   // the .asc file
  std::string colour;  // the .ans file
};

// One page: `doors` are the page's doors, the first of them at list position
// `firstPosition` (1-based); `date` is today's date as "dd mmm yyyy".
GraphPage drawGraphPage(const std::vector<GraphDoor>& doors, int firstPosition, const std::vector<int>& rows,
                        const std::string& date);

}  // namespace kt
