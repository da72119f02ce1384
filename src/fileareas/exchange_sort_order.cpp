#include "fileareas/exchange_sort_order.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace kt {

std::size_t nextGap(std::size_t gap) {
  std::size_t half = gap / 2;
  if (gap % 2 == 1 && half % 2 == 1) ++half;  // k + 0.5 goes to the even one of k and k + 1
  return half;
}

namespace {

// Keys compared by their first eight bytes as one number first, and only on a
// tie byte by byte: most names of a list differ within eight characters.
class KeyOrder {
 public:
  explicit KeyOrder(const std::vector<std::string_view>& keys) : keys_(keys), prefixes_(keys.size()) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::uint64_t prefix = 0;
      for (std::size_t k = 0; k < 8; ++k)
        prefix = prefix << 8 | (k < keys[i].size() ? static_cast<unsigned char>(keys[i][k]) : 0u);
      prefixes_[i] = prefix;
    }
  }
  bool before(std::size_t a, std::size_t b) const {
    if (prefixes_[a] != prefixes_[b]) return prefixes_[a] < prefixes_[b];
    return keys_[a] < keys_[b];
  }
  bool equal(std::size_t a, std::size_t b) const { return prefixes_[a] == prefixes_[b] && keys_[a] == keys_[b]; }

 private:
  const std::vector<std::string_view>& keys_;
  std::vector<std::uint64_t> prefixes_;
};

// The passes of the sort, a chain of entries a gap apart at a time.
void exchangePasses(std::vector<std::size_t>& order, const KeyOrder& keys) {
  const std::size_t n = order.size();
  auto before = [&](std::size_t a, std::size_t b) { return keys.before(a, b); };
  std::vector<std::size_t> chain;
  chain.reserve(n);
  for (std::size_t gap = n; gap != 1;) {
    gap = nextGap(gap);
    for (std::size_t start = 0; start < gap && start + gap < n; ++start) {
      chain.clear();
      for (std::size_t at = start; at < n; at += gap) chain.push_back(order[at]);
      if (std::is_sorted(chain.begin(), chain.end(), before)) continue;
      std::stable_sort(chain.begin(), chain.end(), before);
      std::size_t k = 0;
      for (std::size_t at = start; at < n; at += gap) order[at] = chain[k++];
    }
  }
}

}  // namespace

std::vector<std::size_t> exchangeSortOrder(const std::vector<std::string_view>& keys) {
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (n < 2) return order;
  const KeyOrder keyOrder(keys);
  // The sort ends with the entries in key order; when no two keys are equal
  // there is only one such order, however it is reached.
  std::vector<std::size_t> sorted = order;
  std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) { return keyOrder.before(a, b); });
  bool keysDistinct = true;
  for (std::size_t i = 1; i < n && keysDistinct; ++i) keysDistinct = !keyOrder.equal(sorted[i - 1], sorted[i]);
  if (keysDistinct) return sorted;
  exchangePasses(order, keyOrder);
  return order;
}

}  // namespace kt
