// RecordRunWriter::keepAll and canBridgeTo: bridging from records the caller
// holds rather than from each record as a scan visits it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "messages/record_run_writer.h"
#include "support/write_log_file.h"

namespace kt {
namespace {

using WriteLog = fixture::WriteLogFile;
using Writes = WriteLog::Writes;

TEST(RecordRunWriter, KeepsManyRecordsAtOnceAsKeepWouldOneByOne) {
  WriteLog file;
  RecordRunWriter writer(file, 1, 3);
  writer.keepAll(0, "ab");  // no run open
  writer.write(2, "C");
  writer.keepAll(3, "de");
  writer.keepAll(5, "");  // nothing
  writer.keepAll(5, "f");    // the third: the bridge is full
  writer.write(6, "G");
  writer.keepAll(7, "hijk");  // four: too many, the run ends
  writer.write(11, "L");
  writer.keepAll(13, "n");  // not right after the run: the run ends
  writer.write(14, "O");
  writer.flush();
  EXPECT_EQ(file.writes, (Writes{{2, "CdefG"}, {11, "L"}, {14, "O"}}));
}

TEST(RecordRunWriter, TellsWhetherAGapFitsTheBridge) {
  WriteLog file;
  RecordRunWriter writer(file, 2, 2);
  EXPECT_FALSE(writer.canBridgeTo(1));  // no run open
  writer.write(4, "E1");
  EXPECT_EQ(writer.nextIndex(), 5);
  EXPECT_TRUE(writer.canBridgeTo(5));
  EXPECT_TRUE(writer.canBridgeTo(7));
  EXPECT_FALSE(writer.canBridgeTo(8));
  EXPECT_FALSE(writer.canBridgeTo(4));  // behind the run
  writer.keepAll(5, "f0");
  EXPECT_EQ(writer.nextIndex(), 6);
  EXPECT_TRUE(writer.canBridgeTo(7));
  EXPECT_FALSE(writer.canBridgeTo(8));
  writer.flush();
  EXPECT_FALSE(writer.canBridgeTo(5));
  EXPECT_EQ(file.writes, (Writes{{8, "E1"}}));
}

}  // namespace
}  // namespace kt
