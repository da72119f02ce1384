/*
 * Runs one table of texts through splitTextLines and splitTextLineViews, covering mixed line ends,
 * empty lines, byte 26 and an embedded zero byte.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

TEST(TextLines, LinesEndAtCrLfALoneCrOrALoneLfAndAByte26EndsTheText) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\rtwo\nthree\r\n\r\nfive", {"one", "two", "three", "", "five"}},
      {"a\r\r\nb\n\rc\r", {"a", "", "b", "", "c"}},
      {"a\n\n", {"a", ""}},
      {"kept\r\n\x1agone\r\n", {"kept"}},
      {"\x1a", {}},
      {"nul\0inside\r\n"s, {"nul\0inside"s}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitTextLines(c.bytes), c.lines) << c.bytes;
    // The views point into `c.bytes`, which outlives them here; they become strings only for the
    // comparison.
    const std::vector<std::string_view> views = splitTextLineViews(c.bytes);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines) << c.bytes;
  }
}

}  // namespace
}  // namespace kt
