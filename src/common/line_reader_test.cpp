/*
 * Writes given bytes to a scratch file, reads them back through LineReader and compares both the
 * lines and the position after each. The positions show that line ends are counted at their true
 * length, which the line texts alone cannot show.
 */
#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

struct Read {
  std::vector<std::string> lines;
  std::vector<std::uint64_t> positions;  // after each line
};

Read readAll(const std::string& bytes) {
  testing_platform::ScratchDir dir;
  dir.write("TEXT.TXT", bytes);
  LineReader reader(dir / "TEXT.TXT");
  Read read;
  std::string_view line;
  while (reader.next(line)) {
    // The line is copied, as the view points into the reader's buffer, which the next call may
    // change.
    read.lines.emplace_back(line);
    read.positions.push_back(reader.position());
  }
  return read;
}

// In "a\r\nbc\r\n" the first line takes 1 + 2 bytes and the second 2 + 2, giving positions 3 and
// 7. LF followed by CR is no pair, so "a\n\rb" has an empty line in the middle.
TEST(LineReader, SplitsAtEveryKindOfLineEndAndStopsAtCtrlZ) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::uint64_t> positions;
  } cases[] = {
      {"", {}, {}},
      {"a\r\nbc\r\n", {"a", "bc"}, {3, 7}},
      {"a\rb\nc", {"a", "b", "c"}, {2, 4, 5}},
      {"\r\n\r\nx\r", {"", "", "x"}, {2, 4, 6}},
      {"a\n\rb", {"a", "", "b"}, {2, 3, 4}},
      {"one\r\n\x1a;after the end\r\n", {"one"}, {5}},
      {"open last\x1a", {"open last"}, {9}},
  };
  for (const auto& c : cases) {
    const Read read = readAll(c.bytes);
    EXPECT_EQ(read.lines, c.lines) << c.bytes;
    EXPECT_EQ(read.positions, c.positions) << c.bytes;
  }
}

TEST(LineReader, ALineEndSplitBetweenTwoReadsIsOneLineEnd) {
  const std::size_t piece = LineReader::kPieceSize;
  // One byte short of a piece, so the CR is the last byte of the first read and the LF the first
  // byte of the second.
  const std::string head(piece - 1, 'a');
  const std::string longLine(piece + 10, 'b');
  const Read read = readAll(head + "\r\n" + longLine + "\r\nlast\r");
  ASSERT_EQ(read.lines.size(), 3u);
  EXPECT_EQ(read.lines[0], head);
  EXPECT_EQ(read.lines[1], longLine);
  EXPECT_EQ(read.lines[2], "last");
  EXPECT_EQ(read.positions[2], piece + 1 + longLine.size() + 2 + 5);
}

}  // namespace
}  // namespace kt
