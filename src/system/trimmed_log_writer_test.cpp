/*
 * Feeds a TrimmedLogWriter from literal pieces and compares what reaches its sink, to pin that the
 * place of a cut changes nothing.
 */
#include "system/trimmed_log_writer.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

std::string trimmed(const std::vector<std::string_view>& pieces) {
  std::string out;
  // With a limit of 7 days and this clock, 20-Dec-93 is one day old and starts the retaining,
  // while 10-Dec-93 is eleven days old and is dropped.
  TrimmedLogWriter writer(7, DateTime{1993, 12, 21, 16, 5, 9}, [&](std::string_view bytes) { out.append(bytes); });
  for (std::string_view piece : pieces) writer.feed(piece);
  writer.finish();
  return out;
}

TEST(TrimmedLogWriterTest, KeepsTheSameLinesHoweverTheLogArrivesInPieces) {
  const std::string_view log =
      "undated\r\n10-Dec-93 old\r\n\r\n20-Dec-93 kept\r\rlone CR\nlone LF\r\n01-Jan-90 old but after\r\nlast\x1a"
      "after the end\r\n";
  const std::string expected =
      "20-Dec-93 kept\r\n\r\nlone CR\r\nlone LF\r\n01-Jan-90 old but after\r\nlast\r\n";
  EXPECT_EQ(trimmed({log}), expected);
  // The cuts at 0 and at log.size() feed an empty piece; some others fall between a CR and its LF.
  for (std::size_t cut = 0; cut <= log.size(); ++cut)
    EXPECT_EQ(trimmed({log.substr(0, cut), log.substr(cut)}), expected) << cut;
}

TEST(TrimmedLogWriterTest, ACarriageReturnEndingTheLogEndsItsLastLine) {
  EXPECT_EQ(trimmed({"20-Dec-93 a\r"}), "20-Dec-93 a\r\n");
  EXPECT_EQ(trimmed({"20-Dec-93 a\r", "\n"}), "20-Dec-93 a\r\n");
  EXPECT_EQ(trimmed({""}), "");
}

}  // namespace
}  // namespace kt
