#include "users/sort_modes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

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
std::uint64_t numberRank(std::int32_t key) { return static_cast<std::uint64_t>(key + 32768); }  // 8 or 16 bits
constexpr std::uint64_t kHighestNumberRank = 65535;

// Of two name keys with equal first eight bytes, a key that ends within them
// is a prefix of the other: shorter keys first, keys longer than eight bytes
// last (compared by their whole text afterwards).
constexpr std::uint8_t kLongName = 9;
std::uint8_t nameTieRank(const NameKey& key) {
  return static_cast<std::uint8_t>(std::min<std::size_t>(key.text.size(), kLongName));
}

NameKey firstName(const SortEntry& e) { return e.firstNameKey(); }
NameKey lastName(const SortEntry& e) { return e.lastNameKey(); }

}  // namespace

SortPasses::SortPasses(const std::vector<SortEntry>& table, std::size_t pinned)
    : table_(table), pinned_(std::min(pinned, table.size())), order_(table.size()) {
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
}

void SortPasses::apply(const SortMode& mode) {
  if (pinned_ >= table_.size()) return;
  switch (mode.letter) {
    case 'F':
      sortBy(ranksOf(kFirstName), false);
      orderLongNamesByText(kFirstName);
      break;
    case 'L':
      sortBy(ranksOf(kLastName), false);
      orderLongNamesByText(kLastName);
      break;
    case 'G': sortBy(ranksOf(kAge), false); break;
    case 'E': sortBy(ranksOf(kAge), true); break;
    case 'A': sortBy(ranksOf(kSecurity), false); break;
    case 'D': sortBy(ranksOf(kSecurity), true); break;
    case 'T': sortBy(ranksOf(kCalls), false); break;
    case 'I': sortBy(ranksOf(kCalls), true); break;
    case 'S': sortBy(ranksOf(kMessages), false); break;
    case 'M': sortBy(ranksOf(kMessages), true); break;
    default: return;
  }
  for (std::size_t k = 0; k < ranked_.size(); ++k) order_[pinned_ + k] = ranked_[k].position;
}

const std::vector<SortPasses::Rank>& SortPasses::ranksOf(Key key) {
  std::vector<Rank>& ranks = ranks_[key];
  if (!ranks.empty() || table_.empty()) return ranks;
  ranks.resize(table_.size());
  auto fill = [&](auto rankOf) {
    for (std::size_t i = 0; i < table_.size(); ++i) ranks[i] = rankOf(table_[i]);
  };
  auto byName = [](NameKey (*keyOf)(const SortEntry&)) {
    return [keyOf](const SortEntry& e) {
      const NameKey k = keyOf(e);
      return Rank{k.prefix, nameTieRank(k)};
    };
  };
  switch (key) {
    case kFirstName: fill(byName(firstName)); break;
    case kLastName: fill(byName(lastName)); break;
    case kAge: fill([](const SortEntry& e) { return Rank{numberRank(e.age), 0}; }); break;
    case kSecurity: fill([](const SortEntry& e) { return Rank{numberRank(e.security), 0}; }); break;
    case kCalls: fill([](const SortEntry& e) { return Rank{numberRank(e.calls), 0}; }); break;
    case kMessages: fill([](const SortEntry& e) { return Rank{numberRank(e.messages), 0}; }); break;
    case kKeyCount: break;
  }
  return ranks;
}

// Gathers the unpinned positions in their present order with their ranks and
// sorts them.
void SortPasses::sortBy(const std::vector<Rank>& ranks, bool descending) {
  ranked_.resize(order_.size() - pinned_);
  for (std::size_t k = 0; k < ranked_.size(); ++k) {
    const std::uint32_t position = order_[pinned_ + k];
    const Rank& r = ranks[position];
    ranked_[k] = Ranked{descending ? kHighestNumberRank - r.rank : r.rank, r.tieRank, position};
  }
  radixSort();
}

// Runs of long keys with equal first eight bytes are ordered by their whole
// text, equal texts keeping their order.
void SortPasses::orderLongNamesByText(Key key) {
  NameKey (*const keyOf)(const SortEntry&) = key == kFirstName ? firstName : lastName;
  for (std::size_t begin = 0; begin < ranked_.size();) {
    std::size_t end = begin + 1;
    while (end < ranked_.size() && ranked_[end].rank == ranked_[begin].rank &&
           ranked_[end].tieRank == ranked_[begin].tieRank)
      ++end;
    if (end - begin > 1 && ranked_[begin].tieRank == kLongName)
      std::stable_sort(ranked_.begin() + static_cast<std::ptrdiff_t>(begin),
                       ranked_.begin() + static_cast<std::ptrdiff_t>(end), [&](const Ranked& a, const Ranked& b) {
                         return keyOf(table_[a.position]).text < keyOf(table_[b.position]).text;
                       });
    begin = end;
  }
}

// Least significant byte first, each byte a stable counting pass, so that
// items end ordered by (rank, tieRank) and, where both are equal, keep the
// order they were gathered in. The counts of all bytes are taken in one go;
// a byte in which all items agree needs no pass.
void SortPasses::radixSort() {
  if (ranked_.empty()) return;
  const auto size = static_cast<std::uint32_t>(ranked_.size());
  std::uint32_t rankCounts[8][256] = {};
  std::uint32_t tieCounts[256] = {};
  for (const Ranked& item : ranked_) {
    std::uint64_t rank = item.rank;
    for (auto& counts : rankCounts) {
      ++counts[rank & 0xFF];
      rank >>= 8;
    }
    ++tieCounts[item.tieRank];
  }
  spare_.resize(ranked_.size());
  auto pass = [&](std::uint32_t (&counts)[256], auto byteOf) {
    if (counts[byteOf(ranked_.front())] == size) return;  // all alike
    std::uint32_t start = 0;
    for (std::uint32_t& c : counts) start += std::exchange(c, start);
    for (const Ranked& item : ranked_) spare_[counts[byteOf(item)]++] = item;
    ranked_.swap(spare_);
  };
  pass(tieCounts, [](const Ranked& item) { return item.tieRank; });
  for (unsigned b = 0; b < 8; ++b)
    pass(rankCounts[b], [shift = 8 * b](const Ranked& item) { return static_cast<std::uint8_t>(item.rank >> shift); });
}

const SortMode* sortModeFor(char letter) {
  char upper = toUpperChar(letter);
  for (const SortMode& mode : kModes)
    if (mode.letter == upper) return &mode;
  return nullptr;
}

void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode) {
  SortPasses passes(table, pinned);
  passes.apply(mode);
  std::vector<SortEntry> sorted;
  sorted.reserve(table.size());
  for (std::uint32_t position : passes.order()) sorted.push_back(table[position]);
  table.swap(sorted);
}

}  // namespace kt
