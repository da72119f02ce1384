#include "fileareas/exchange_sort_order.h"

#include <algorithm>
#include <numeric>

namespace kt {

std::size_t nextGap(std::size_t gap) {
  std::size_t half = gap / 2;
  if (gap % 2 == 1 && half % 2 == 1) ++half;  // k + 0.5 goes to the even one of k and k + 1
  return half;
}

std::vector<std::size_t> exchangeSortOrder(const std::vector<std::string_view>& keys) {
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (n < 2) return order;
  auto before = [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; };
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
  return order;
}

}  // namespace kt
