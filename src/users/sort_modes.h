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

// The passes of one sort, one per mode letter, on a table that stays as it
// is: the passes order positions into it, each sorting order()[pinned ..] by
// the mode's key, stable. Each key is taken out of the table once, into a
// compact array of ranks, however many letters use it.
class SortPasses {
 public:
  // `table` must outlive the passes and stay unchanged.
  SortPasses(const std::vector<SortEntry>& table, std::size_t pinned);

  void apply(const SortMode& mode);
  // The table's positions in sorted order; the pinned ones first, as they stand.
  const std::vector<std::uint32_t>& order() const { return order_; }

 private:
  // A key ranked as numbers: names by their first eight bytes, then tieRank.
  struct Rank {
    std::uint64_t rank;
    std::uint8_t tieRank;
  };
  // A rank with the table position it belongs to.
  struct Ranked {
    std::uint64_t rank;
    std::uint8_t tieRank;  // compared when the ranks are equal
    std::uint32_t position;
  };
  enum Key { kFirstName, kLastName, kAge, kSecurity, kCalls, kMessages, kKeyCount };

  const std::vector<Rank>& ranksOf(Key key);
  void sortBy(const std::vector<Rank>& ranks, bool descending);
  void orderLongNamesByText(Key key);
  void radixSort();

  const std::vector<SortEntry>& table_;
  std::size_t pinned_;
  std::vector<std::uint32_t> order_;
  std::vector<Rank> ranks_[kKeyCount];  // per table position; empty until a letter needs it
  std::vector<Ranked> ranked_, spare_;
};

// One pass on its own, the table reordered by it.
void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode);

}  // namespace kt
