#pragma once
// The order in which the file lists' diminishing-gap exchange sort leaves its
// entries. The sort, over entries 1..n: gap = n; while gap is not 1, halve it
// (rounding to the nearest, a half to the even neighbour) and repeat passes
// that exchange entries i and i + gap whose keys stand the wrong way round
// (strictly) until a pass exchanges nothing. Entries with equal keys are never
// exchanged with each other, but the passes with wider gaps move them past one
// another, and the lists' order depends on it.
//
// Each round of passes with one gap sorts every chain of entries a gap apart
// and keeps equal keys of a chain in their order; so the same order comes from
// a stable sort of each chain in turn, without the many passes.
#include <cstddef>
#include <string_view>
#include <vector>

namespace kt {

// order[k] is the index in `keys` of the entry that ends at position k. Keys
// compare byte by byte as unsigned codes, a shorter start of a longer key first.
std::vector<std::size_t> exchangeSortOrder(const std::vector<std::string_view>& keys);

// The next gap after `gap`: gap / 2, a half rounded to the even neighbour.
std::size_t nextGap(std::size_t gap);

}  // namespace kt
