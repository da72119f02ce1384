#pragma once
// The sort mode letters of SORT. Each letter sorts the unpinned entries by one
// key, keeping the order of equal keys, so the last letter given is the
// primary key and the letters before it break its ties.
#include <cstddef>
#include <vector>

#include "users/sort_table.h"

namespace kt {

struct SortMode {
  char letter;
  const char* line;  // "Sort Mode: First Name", ...
};

// The mode of a letter (either case), or nullptr for any other character.
const SortMode* sortModeFor(char letter);

// Sorts table[pinned ..] by the mode's key, stable.
void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode);

}  // namespace kt
