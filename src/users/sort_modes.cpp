#include "users/sort_modes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/text.h"

namespace kt {

namespace {

constexpr SortMode kModes[] = {
    {'F', "Sort Mode: First Name"},
    {'L', "Sort Mode: Last Name"},
    {'G', "Sort Mode: Ascending Age"},
    {'E', "Sort Mode: Descending Age"},
    {'A', "Sort Mode: Ascending Security"},
    {'D', "Sort Mode: Descending Security"},
    {'T', "Sort Mode: Ascending Times Called"},
    {'I', "Sort Mode: Descending Times Called"},
    {'S', "Sort Mode: Ascending Messages Posted"},
    {'M', "Sort Mode: Descending Messages Posted"},
};

// The keys of all passes are ranked as unsigned numbers, ascending: names by
// their first eight bytes (as NameKey compares them), numbers biased to be
// unsigned and mirrored when descending.
std::uint64_t numberRank(std::int32_t key, bool descending) {
  const auto biased = static_cast<std::uint64_t>(key + 32768);  // every key is 8 or 16 bits
  return descending ? 65535 - biased : biased;
}

// Of two name keys with equal first eight bytes, a key that ends within them
// is a prefix of the other: shorter keys first, keys longer than eight bytes
// last (compared by their whole text afterwards).
constexpr std::uint8_t kLongName = 9;
std::uint8_t nameTieRank(const NameKey& key) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(key.text.size(), kLongName));
}

}  // namespace

void SortPasses::apply(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode) {
  if (pinned >= table.size()) return;
  auto firstName = [](const SortEntry& e) { return e.firstNameKey(); };
  auto lastName = [](const SortEntry& e) { return e.lastNameKey(); };
  auto number = [&](auto field, bool descending) {
    rank(table, pinned, [&](const SortEntry& e) { return Ranked{numberRank(field(e), descending), 0, 0}; });
  };
  switch (mode.letter) {
    case 'F': byName(table, pinned, firstName); break;
    case 'L': byName(table, pinned, lastName); break;
    case 'G': number([](const SortEntry& e) { return e.age; }, false); break;
    case 'E': number([](const SortEntry& e) { return e.age; }, true); break;
    case 'A': number([](const SortEntry& e) { return e.security; }, false); break;
    case 'D': number([](const SortEntry& e) { return e.security; }, true); break;
    case 'T': number([](const SortEntry& e) { return e.calls; }, false); break;
    case 'I': number([](const SortEntry& e) { return e.calls; }, true); break;
    case 'S': number([](const SortEntry& e) { return e.messages; }, false); break;
    case 'M': number([](const SortEntry& e) { return e.messages; }, true); break;
    default: return;
  }
  permute(table, pinned);
}

template <typename RankOf>
void SortPasses::rank(const std::vector<SortEntry>& table, std::size_t pinned, RankOf rankOf) {
  ranked_.clear();
  for (std::size_t i = pinned; i < table.size(); ++i) {
    Ranked item = rankOf(table[i]);
    item.position = static_cast<std::uint32_t>(i);
    ranked_.push_back(item);
  }
  radixSort();
}

template <typename Key>
void SortPasses::byName(const std::vector<SortEntry>& table, std::size_t pinned, Key key) {
  rank(table, pinned, [&](const SortEntry& e) {
    const NameKey k = key(e);
    return Ranked{k.prefix, nameTieRank(k), 0};
  });
  // Runs of long keys with equal first eight bytes are ordered by their whole
  // text, equal texts keeping their order.
  for (std::size_t begin = 0; begin < ranked_.size();) {
    std::size_t end = begin + 1;
    while (end < ranked_.size() && ranked_[end].rank == ranked_[begin].rank &&
           ranked_[end].tieRank == ranked_[begin].tieRank)
      ++end;
    if (end - begin > 1 && ranked_[begin].tieRank == kLongName)
      std::stable_sort(ranked_.begin() + static_cast<std::ptrdiff_t>(begin),
                       ranked_.begin() + static_cast<std::ptrdiff_t>(end), [&](const Ranked& a, const Ranked& b) {
                         return key(table[a.position]).text < key(table[b.position]).text;
                       });
    begin = end;
  }
}

// Least significant byte first, each byte a stable counting pass, so that
// items end ordered by (rank, tieRank) and, where both are equal, keep the
// order they were gathered in. Bytes that no two items differ in are skipped.
void SortPasses::radixSort() {
  if (ranked_.empty()) return;
  spare_.resize(ranked_.size());
  auto pass = [&](auto byteOf) {
    std::array<std::uint32_t, 257> start{};
    for (const Ranked& item : ranked_) ++start[byteOf(item) + 1u];
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    for (const Ranked& item : ranked_) spare_[start[byteOf(item)]++] = item;
    ranked_.swap(spare_);
  };
  std::uint64_t rankBits = 0;
  std::uint8_t tieBits = 0;
  for (const Ranked& item : ranked_) {
    rankBits |= item.rank ^ ranked_.front().rank;
    tieBits |= static_cast<std::uint8_t>(item.tieRank ^ ranked_.front().tieRank);
  }
  if (tieBits != 0) pass([](const Ranked& item) { return item.tieRank; });
  for (unsigned shift = 0; shift < 64; shift += 8)
    if (((rankBits >> shift) & 0xFF) != 0)
      pass([shift](const Ranked& item) { return static_cast<std::uint8_t>(item.rank >> shift); });
}

// Puts table[pinned + k] := old table[ranked_[k].position] for every k,
// moving each entry once along the cycles of the permutation.
void SortPasses::permute(std::vector<SortEntry>& table, std::size_t pinned) {
  done_.assign(ranked_.size(), false);
  for (std::size_t start = 0; start < ranked_.size(); ++start) {
    if (done_[start]) continue;
    const SortEntry held = table[pinned + start];
    std::size_t at = start;
    for (;;) {
      done_[at] = true;
      const std::size_t source = ranked_[at].position - pinned;
      if (source == start) break;
      table[pinned + at] = table[pinned + source];
      at = source;
    }
    table[pinned + at] = held;
  }
}

const SortMode* sortModeFor(char letter) {
  char upper = toUpperChar(letter);
  for (const SortMode& mode : kModes)
    if (mode.letter == upper) return &mode;
  return nullptr;
}

void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode) {
  SortPasses().apply(table, pinned, mode);
}

}  // namespace kt
