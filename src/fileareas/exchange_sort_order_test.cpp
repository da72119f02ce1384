#include "fileareas/exchange_sort_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "support/seeded_random.h"

namespace kt {
namespace {

// The sort exactly as the lists' rules describe it.
std::vector<std::size_t> writtenExchangeSort(const std::vector<std::string_view>& keys) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::size_t n = order.size();
  if (n == 0) return order;
  std::size_t gap = n;
  while (gap != 1) {
    gap = static_cast<std::size_t>(std::nearbyint(static_cast<double>(gap) / 2.0));  // a half to the even one
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      for (std::size_t i = 0; i + gap < n; ++i) {
        if (keys[order[i]] > keys[order[i + gap]]) {
          std::swap(order[i], order[i + gap]);
          exchanged = true;
        }
      }
    }
  }
  return order;
}

TEST(ExchangeSortOrder, GapsHalveRoundingHalvesToEven) {
  const struct {
    std::size_t gap, next;
  } cases[] = {{7, 4}, {4, 2}, {2, 1}, {5, 2}, {3, 2}, {6, 3}, {9, 4}, {11, 6}, {1000, 500}};
  for (const auto& c : cases) EXPECT_EQ(nextGap(c.gap), c.next) << c.gap;
}

TEST(ExchangeSortOrder, SameOrderAsTheWrittenSortTiesIncluded) {
  fixture::SeededRandom random(1993);
  for (int round = 0; round < 400; ++round) {
    const std::size_t n = random.below(round < 200 ? 12 : 300);
    const std::uint32_t alphabet = 1 + random.below(5);  // few letters: many equal keys
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) {
      std::string key;
      for (std::uint32_t length = random.below(4); length > 0; --length)
        key += static_cast<char>(random.below(2) ? 'A' + random.below(alphabet) : 0xE0 + random.below(alphabet));
      texts.push_back(key);
    }
    std::vector<std::string_view> keys(texts.begin(), texts.end());
    ASSERT_EQ(exchangeSortOrder(keys), writtenExchangeSort(keys)) << "round " << round << ", " << n << " keys";
  }
}

TEST(ExchangeSortOrder, SameOrderAsTheWrittenSortForListsOfDistinctNames) {
  // Long names that share their first eight characters, and NUL bytes.
  using namespace std::string_literals;
  fixture::SeededRandom random(1994);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> texts;
    for (std::size_t i = 0, n = random.below(400); i < n; ++i) {
      std::string key = random.below(2) ? "SHAREWAR" : "";
      key += std::to_string(i);
      if (random.below(10) == 0) key = "\0"s + key;
      if (random.below(10) == 0) key += "\0"s;
      texts.push_back(key);
    }
    for (std::size_t i = texts.size(); i > 1; --i) std::swap(texts[i - 1], texts[random.below(static_cast<std::uint32_t>(i))]);
    std::vector<std::string_view> keys(texts.begin(), texts.end());
    ASSERT_EQ(exchangeSortOrder(keys), writtenExchangeSort(keys)) << "round " << round;
  }
}

TEST(ExchangeSortOrder, EqualKeysEndWhereTheWideGapsPutThem) {
  // B A1 A2: the round with gap 2 exchanges B and A2, so A2 ends before A1 (a
  // stable sort would give A1 A2 B).
  std::vector<std::string_view> keys = {"B", "A", "A"};
  EXPECT_EQ(exchangeSortOrder(keys), (std::vector<std::size_t>{2, 1, 0}));
}

}  // namespace
}  // namespace kt
