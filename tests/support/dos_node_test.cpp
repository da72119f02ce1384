/*
 * Runs a DOS program that appends to a list in a fresh temporary directory, then checks its report
 * against the file it leaves; where its tools are missing, the tests are skipped, not failed.
 */
#include "support/dos_node.h"

#include <gtest/gtest.h>

#include "support/host_files.h"

namespace kt::fixture {
namespace {

TEST(DosNode, AppendsItsNumberedLinesAndReportsThem) {
  const std::string missing = dosNodeToolsMissing();
  if (!missing.empty()) GTEST_SKIP() << "No DOS node: " << missing;
  const std::string dir = makeTempDir("ktool-dos-");
  writeHostFile(dir + "/FILES.BBS", "Before\r\n");
  // Declared outside the inner scope so that the report outlives the node, which is destroyed
  // before the list is read and the directory removed.
  DosNodeReport report;
  {
    DosNode node(KTOOL_SOURCE_DIR "/tests/dosnode/appendln.asm", dir, "FILES.BBS", 3);
    EXPECT_TRUE(node.waitUntilAppending());
    report = node.finish();
  }
  EXPECT_EQ(report.error, "");
  EXPECT_EQ(report.written, 3);
  EXPECT_EQ(readHostFile(dir + "/FILES.BBS"),
            "Before\r\n"
            "B000001.ZIP  Uploaded by a DOS node\r\n"
            "C000002.ZIP  Uploaded by a DOS node\r\n"
            "D000003.ZIP  Uploaded by a DOS node\r\n");
  removeHostTree(dir);
}

TEST(DosNode, ReportsTheDosErrorThatStoppedIt) {
  const std::string missing = dosNodeToolsMissing();
  if (!missing.empty()) GTEST_SKIP() << "No DOS node: " << missing;
  const std::string dir = makeTempDir("ktool-dos-");
  makeHostDirs(dir + "/FILES.BBS");  // a directory where the list should be
  DosNodeReport report;
  {
    // There is no wait for the first append here, since a directory cannot take a line.
    DosNode node(KTOOL_SOURCE_DIR "/tests/dosnode/appendln.asm", dir, "FILES.BBS", 3);
    report = node.finish();
  }
  EXPECT_EQ(report.written, 0);
  EXPECT_EQ(report.error, "DOS error 5");  // access denied
  removeHostTree(dir);
}

}  // namespace
}  // namespace kt::fixture
