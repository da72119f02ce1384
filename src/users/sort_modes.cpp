#include "users/sort_modes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>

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

// A name key as the sort compares it: the prefix at hand, the text behind it.
struct NameKeyRef {
  std::uint64_t prefix;
  const std::string* text;
  bool operator<(const NameKeyRef& other) const {
    if (prefix != other.prefix) return prefix < other.prefix;
    return *text < *other.text;
  }
};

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
  std::vector<Item> items;
  items.reserve(table.size() - pinned);
  for (std::size_t i = pinned; i < table.size(); ++i) items.push_back({key(table[i]), static_cast<std::uint32_t>(i)});
  if (descending)
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return b.key < a.key; });
  else
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  std::vector<SortEntry> sorted;
  sorted.reserve(items.size());
  for (const Item& item : items) sorted.push_back(std::move(table[item.position]));
  std::move(sorted.begin(), sorted.end(), table.begin() + static_cast<std::ptrdiff_t>(pinned));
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
  auto firstName = [](const SortEntry& e) { return NameKeyRef{e.firstNameKey.prefix, &e.firstNameKey.text}; };
  auto lastName = [](const SortEntry& e) { return NameKeyRef{e.lastNameKey.prefix, &e.lastNameKey.text}; };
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
