// The door batch files of many nodes raise the same counters at the same
// moment: every run counts.
#include <gtest/gtest.h>

#include <thread>

#include "process/ktool_process.h"
#include "support/door_builders.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

class DoorCounterProcessTest : public KtoolProcessTest {};

TEST_F(DoorCounterProcessTest, ManyUpdatesAtOnceAllCount) {
  // The start counts differ, and each record has one byte set outside its counter, so a mixed-up
  // door or a rebuilt record shows in the final comparison.
  writeHostFile(bbs_.path("DOORCFG.BBS"), doorTable({DoorRecordBuilder("Tetris").counter(100).byte(200, 0x55),
                                                     DoorRecordBuilder("Chess").counter(7).byte(2, 'X')}));
  constexpr int kRunsPerDoor = 24;
  // Sized before the threads start: each one writes its own element, so no lock is needed and
  // nothing moves. The index is captured by value because the loop goes on changing it.
  std::vector<ProcessResult> results(2 * kRunsPerDoor);
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < results.size(); ++i)
    runs.emplace_back([&, i] { results[i] = run({"DOORUPDATE", i % 2 == 0 ? "1" : "2"}); });
  for (std::thread& t : runs) t.join();
  for (const ProcessResult& r : results) {
    EXPECT_EQ(r.exitStatus, 0) << r.output << r.errors;
    EXPECT_NE(r.output.find("Update Door Counter"), std::string::npos) << r.output;
  }
  // 48 runs, 24 per door: Tetris goes from 100 to 124 and Chess from 7 to 31. One lost update
  // leaves a count short.
  EXPECT_EQ(readHostFile(bbs_.path("DOORCFG.BBS")),
            doorTable({DoorRecordBuilder("Tetris").counter(100 + kRunsPerDoor).byte(200, 0x55),
                       DoorRecordBuilder("Chess").counter(7 + kRunsPerDoor).byte(2, 'X')}));
}

TEST_F(DoorCounterProcessTest, AFileThatIsNoDoorInformationFileEndsThroughTheTrap) {
  const std::string file = bbs_.root() + "/DORINFO1.DEF";
  writeHostFile(file, "ONE LINE\r\n");
  const ProcessResult result = run({"DOORBAUD", "DORINFO1.DEF", "9600"}, bbs_.root());
  // The trap ends the run with status 1 and without the "Active:" line, and the file keeps its
  // bytes.
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(afterDateLine(result.output),
            "Change Door Baud\n----------------\nConverting DORINFO1.DEF -> 9600\n\n"
            "Error 62 occurred in module DOORS.  See manual for details.\n");
  EXPECT_EQ(readHostFile(file), "ONE LINE\r\n");
}

}  // namespace
}  // namespace kt::fixture
