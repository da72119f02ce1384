#include "users/sort_modes.h"

#include <algorithm>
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

// Puts table[pinned + k] := old table[order[k]] for every k, moving each
// entry once along the cycles of the permutation.
void permute(std::vector<SortEntry>& table, std::size_t pinned, const std::vector<std::uint32_t>& order) {
  std::vector<bool> done(order.size(), false);
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (done[start]) continue;
    const SortEntry held = table[pinned + start];
    std::size_t at = start;
    for (;;) {
      done[at] = true;
      const std::size_t source = order[at] - pinned;
      if (source == start) break;
      table[pinned + at] = table[pinned + source];
      at = source;
    }
    table[pinned + at] = held;
  }
}

// Every pass is stable: entries with equal keys keep their order. The passes
// sort (key, position) pairs, whose positions make every pair distinct, so an
// in-place sort that needs no memory of its own gives the stable order.

// A 16-bit (or smaller) key and the position in one number: ascending keys
// give ascending numbers; descending keys are mirrored first.
template <typename Key>
void sortByNumber(std::vector<SortEntry>& table, std::size_t pinned, Key key, bool descending) {
  std::vector<std::uint64_t> ranks;
  ranks.reserve(table.size() - pinned);
  for (std::size_t i = pinned; i < table.size(); ++i) {
    const auto biased = static_cast<std::uint32_t>(static_cast<std::int32_t>(key(table[i])) + 32768);
    const std::uint32_t rank = descending ? 65535u - biased : biased;
    ranks.push_back((static_cast<std::uint64_t>(rank) << 32) | static_cast<std::uint32_t>(i));
  }
  std::sort(ranks.begin(), ranks.end());
  std::vector<std::uint32_t> order;
  order.reserve(ranks.size());
  for (std::uint64_t rank : ranks) order.push_back(static_cast<std::uint32_t>(rank));
  permute(table, pinned, order);
}

// A name key as the sort moves it (compared as NameKey compares): the prefix
// and the length at hand, the text looked up in the table only when both keys
// run past the prefix.
struct NameItem {
  std::uint64_t prefix;
  std::uint32_t length;
  std::uint32_t position;
};

template <typename Key>
void sortByName(std::vector<SortEntry>& table, std::size_t pinned, Key key) {
  std::vector<NameItem> items;
  items.reserve(table.size() - pinned);
  for (std::size_t i = pinned; i < table.size(); ++i) {
    const NameKey k = key(table[i]);
    items.push_back({k.prefix, static_cast<std::uint32_t>(k.text.size()), static_cast<std::uint32_t>(i)});
  }
  std::sort(items.begin(), items.end(), [&](const NameItem& a, const NameItem& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    if ((a.length <= 8 || b.length <= 8) && a.length != b.length) return a.length < b.length;
    if (a.length > 8 && b.length > 8) {
      const int order = key(table[a.position]).text.compare(key(table[b.position]).text);
      if (order != 0) return order < 0;
    }
    return a.position < b.position;
  });
  std::vector<std::uint32_t> order;
  order.reserve(items.size());
  for (const NameItem& item : items) order.push_back(item.position);
  permute(table, pinned, order);
}

}  // namespace

const SortMode* sortModeFor(char letter) {
  char upper = toUpperChar(letter);
  for (const SortMode& mode : kModes)
    if (mode.letter == upper) return &mode;
  return nullptr;
}

void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode) {
  if (pinned >= table.size()) return;
  auto firstName = [](const SortEntry& e) { return e.firstNameKey(); };
  auto lastName = [](const SortEntry& e) { return e.lastNameKey(); };
  auto age = [](const SortEntry& e) { return e.age; };
  auto security = [](const SortEntry& e) { return e.security; };
  auto calls = [](const SortEntry& e) { return e.calls; };
  auto messages = [](const SortEntry& e) { return e.messages; };
  switch (mode.letter) {
    case 'F': sortByName(table, pinned, firstName); break;
    case 'L': sortByName(table, pinned, lastName); break;
    case 'G': sortByNumber(table, pinned, age, false); break;
    case 'E': sortByNumber(table, pinned, age, true); break;
    case 'A': sortByNumber(table, pinned, security, false); break;
    case 'D': sortByNumber(table, pinned, security, true); break;
    case 'T': sortByNumber(table, pinned, calls, false); break;
    case 'I': sortByNumber(table, pinned, calls, true); break;
    case 'S': sortByNumber(table, pinned, messages, false); break;
    case 'M': sortByNumber(table, pinned, messages, true); break;
  }
}

}  // namespace kt
