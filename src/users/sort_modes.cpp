#include "users/sort_modes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>

#include "common/text.h"

#include <chrono>
#include <cstdio>
namespace kt {

namespace {
auto S0 = std::chrono::steady_clock::now();
void smark(const char* what) { auto t = std::chrono::steady_clock::now(); std::fprintf(stderr, "  %-10s %7.3f ms\n", what, std::chrono::duration<double, std::milli>(t - S0).count()); S0 = t; }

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

// Puts table[pinned + k] := old table[from[k]] for every k, moving each entry
// once along the cycles of the permutation.
void permute(std::vector<SortEntry>& table, std::size_t pinned, const std::vector<std::uint32_t>& from) {
  std::vector<bool> done(from.size(), false);
  for (std::size_t start = 0; start < from.size(); ++start) {
    if (done[start]) continue;
    const SortEntry held = table[pinned + start];
    std::size_t at = start;
    for (;;) {
      done[at] = true;
      const std::size_t source = from[at] - pinned;
      if (source == start) break;
      table[pinned + at] = table[pinned + source];
      at = source;
    }
    table[pinned + at] = held;
  }
}

// Sorts table[pinned ..] by key, stable, ascending or descending: the keys are
// gathered beside the positions, sorted, and each entry is then moved once.
template <typename Key>
void sortByKey(std::vector<SortEntry>& table, std::size_t pinned, Key key, bool descending) {
  if (pinned >= table.size()) return;
  using KeyType = decltype(key(table.front()));
  struct Item {
    KeyType key;
    std::uint32_t position;
  };
  smark("begin");
  std::vector<Item> items;
  items.reserve(table.size() - pinned);
  for (std::size_t i = pinned; i < table.size(); ++i) items.push_back({key(table[i]), static_cast<std::uint32_t>(i)});
  if (descending)
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return b.key < a.key; });
  else
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  smark("sorted");
  std::vector<std::uint32_t> from;
  from.reserve(items.size());
  for (const Item& item : items) from.push_back(item.position);
  smark("from");
  permute(table, pinned, from);
  smark("permuted");
}

}  // namespace

const SortMode* sortModeFor(char letter) {
  char upper = toUpperChar(letter);
  for (const SortMode& mode : kModes)
    if (mode.letter == upper) return &mode;
  return nullptr;
}

void applySortMode(std::vector<SortEntry>& table, std::size_t pinned, const SortMode& mode) {
  // Names compare as byte strings (unsigned bytes, a prefix is smaller).
  auto firstName = [](const SortEntry& e) { return e.firstNameKey(); };
  auto lastName = [](const SortEntry& e) { return e.lastNameKey(); };
  auto age = [](const SortEntry& e) { return e.age; };
  auto security = [](const SortEntry& e) { return e.security; };
  auto calls = [](const SortEntry& e) { return e.calls; };
  auto messages = [](const SortEntry& e) { return e.messages; };
  switch (mode.letter) {
    case 'F': sortByKey(table, pinned, firstName, false); break;
    case 'L': sortByKey(table, pinned, lastName, false); break;
    case 'G': sortByKey(table, pinned, age, false); break;
    case 'E': sortByKey(table, pinned, age, true); break;
    case 'A': sortByKey(table, pinned, security, false); break;
    case 'D': sortByKey(table, pinned, security, true); break;
    case 'T': sortByKey(table, pinned, calls, false); break;
    case 'I': sortByKey(table, pinned, calls, true); break;
    case 'S': sortByKey(table, pinned, messages, false); break;
    case 'M': sortByKey(table, pinned, messages, true); break;
  }
}

}  // namespace kt
