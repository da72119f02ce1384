#pragma once
// The sort mode letters of SORT. Each letter sorts the unpinned entries by one
// key, keeping the order of equal keys, so the last letter given is the
// primary key and the letters before it break its ties.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "users/sort_table.h"

namespace kt {

struct SortMode {
  char letter;
  const char* line;  // "Sort Mode: First Name", ...
};

// The mode of a letter (either case), or nullptr for any other character.
const SortMode* sortModeFor(char letter);

// The passes of one sort, one per mode letter: each sorts table[pinned ..]
// by the mode's key, stable. The passes share their working memory.
class SortPasses {
 public:
  void apply(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode);

 private:
  // A key ranked as numbers, with the entry's position.
  struct Ranked {
    std::uint64_t rank;
    std::uint8_t tieRank;  // compared when the ranks are equal
    std::uint32_t position;
  };
  template <typename RankOf>
  void rank(const std::vector<SortEntry>& table, std::size_t pinned, RankOf rankOf);
  template <typename Key>
  void byName(const std::vector<SortEntry>& table, std::size_t pinned, Key key);
  void radixSort();
  void permute(std::vector<SortEntry>& table, std::size_t pinned);

  std::vector<Ranked> ranked_, spare_;
  std::vector<bool> done_;
};

// One pass on its own.
void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode);

}  // namespace kt
