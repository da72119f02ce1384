/*
 * Feeds changed and unchanged records to the writer in scan order and compares the recorded
 * writes, as pairs of byte offset and bytes, so that both the grouping and the contents are fixed.
 */
#include "messages/record_run_writer.h"
#include "support/write_log_file.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kt {
namespace {

using RecordingFile = fixture::WriteLogFile;

TEST(RecordRunWriter, JoinsNeighboursAndBridgesShortGapsWithTheBytesAsRead) {
  RecordingFile file;
  RecordRunWriter writer(file, 2, 2);
  writer.write(0, "A1");
  writer.write(1, "B1");
  writer.keepAll(2, "c0");
  writer.keepAll(3, "d0");
  writer.write(4, "E1");  // two unchanged between: bridged
  writer.keepAll(5, "f0");
  writer.keepAll(6, "g0");
  writer.keepAll(7, "h0");   // a third unchanged one ends the run
  writer.write(8, "I1");
  writer.keepAll(9, "j0");   // unchanged records after the last change are not written
  writer.flush();
  using W = std::pair<std::uint64_t, std::string>;
  // Record 8 starts at byte 8 * 2 = 16; f0 and g0 were held but dropped when h0 overfilled the
  // bridge.
  EXPECT_EQ(file.writes, (std::vector<W>{{0, "A1B1c0d0E1"}, {16, "I1"}}));
}

TEST(RecordRunWriter, WithoutBridgingWritesOnlyChangedRecords) {
  RecordingFile file;
  RecordRunWriter writer(file, 1);
  writer.keepAll(0, "a");
  writer.write(1, "B");
  writer.keepAll(2, "c");
  writer.write(3, "D");
  // Record 4 was never passed in; the jump in the index alone ends D's run.
  writer.write(5, "F");
  writer.flush();
  using W = std::pair<std::uint64_t, std::string>;
  EXPECT_EQ(file.writes, (std::vector<W>{{1, "B"}, {3, "D"}, {5, "F"}}));
}

}  // namespace
}  // namespace kt
