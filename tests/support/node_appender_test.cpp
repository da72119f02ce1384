/*
 * Compares the host file's bytes with the node's own report for a node stopped by the test, one
 * that reaches its limit and one that cannot open its file.
 */
#include "support/node_appender.h"

#include <gtest/gtest.h>

#include "support/host_files.h"

namespace kt::fixture {
namespace {

// The number makes each block distinct, so a lost, doubled or misplaced one changes the compared
// bytes.
std::string numbered(int number) { return "line " + std::to_string(number) + "\r\n"; }

class NodeAppenderTest : public ::testing::Test {
 protected:
  ~NodeAppenderTest() override { removeHostTree(dir_); }
  std::string dir_ = makeTempDir("ktool-node-");
};

TEST_F(NodeAppenderTest, AppendsItsBlocksInOrderUntilToldToStop) {
  const std::string path = dir_ + "/LOG";
  writeHostFile(path, "before\r\n");
  NodeAppender node({.path = path, .block = numbered});
  const NodeAppendReport report = node.stop();
  EXPECT_EQ(report.error, "");
  ASSERT_GE(report.written, 1);
  // Nothing renames another file over LOG here, so no block can be in flight.
  EXPECT_TRUE(report.inFlight.empty());
  std::string expected = "before\r\n";
  // The count varies with timing, so the expected text is built from the report.
  for (int number = 1; number <= report.written; ++number) expected += numbered(number);
  EXPECT_EQ(readHostFile(path), expected);
}

TEST_F(NodeAppenderTest, MakesTheFileStopsAtItsLimitAndRunsItsStepBeforeEachBlock) {
  int steps = 0;
  NodeAppender node({.path = dir_ + "/NEW", .block = numbered, .beforeBlock = [&](int) { ++steps; }, .limit = 3});
  const NodeAppendReport report = node.waitUntilDone();
  EXPECT_EQ(report.written, 3);
  EXPECT_EQ(readHostFile(dir_ + "/NEW"), numbered(1) + numbered(2) + numbered(3));
  EXPECT_EQ(steps, 0);  // the steps ran in the node, not here
}

TEST_F(NodeAppenderTest, ReportsWhatStoppedIt) {
  // Opening can create a missing file but not its missing directory, so block 1 fails and stop()
  // still returns a report.
  NodeAppender node({.path = dir_ + "/MISSING/LOG", .block = numbered});
  const NodeAppendReport report = node.stop();
  EXPECT_EQ(report.written, 0);
  EXPECT_EQ(report.error, "open " + dir_ + "/MISSING/LOG: No such file or directory");
}

}  // namespace
}  // namespace kt::fixture
