#include "common/text.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(FindLineEndTest, FindsTheFirstCrOrLfFromThePlaceGiven) {
  const struct {
    std::string_view text;
    std::size_t from, end;
  } cases[] = {
      {"", 0, std::string_view::npos},
      {"abc", 0, std::string_view::npos},
      {"ab\r\ncd", 0, 2},
      {"ab\ncd", 0, 2},
      {"ab\r\ncd\n", 3, 3},
      {"ab\r\ncd\n", 4, 6},
      {"a\x0b\x0c\x0e\x80\xff\r", 0, 6},  // other control and high bytes end no line
      {"abc", 5, std::string_view::npos},
  };
  for (const auto& c : cases) EXPECT_EQ(findLineEnd(c.text, c.from), c.end) << c.text << " from " << c.from;
}

}  // namespace
}  // namespace kt
