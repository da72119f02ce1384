/*
 * Writes work records to a scratch directory and reads them back whole, cut short, altered, and
 * after an injected failure at each step. What must hold is that readWorkRecord gives either the
 * exact text or nothing.
 */
#include "common/work_record.h"

#include <gtest/gtest.h>

#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

struct WorkRecordTest : testing::Test {
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
};

TEST_F(WorkRecordTest, ARecordReadsBackUntilItIsRemoved) {
  const std::string path = dir / ".count.rec";
  EXPECT_EQ(readWorkRecord(path), std::nullopt);
  writeWorkRecord(path, "rename A B\r\nappend LOG\r\n");
  EXPECT_EQ(readWorkRecord(path), "rename A B\r\nappend LOG\r\n");
  // The record is still there, so this write takes the path in which creating it new fails and the
  // old one is written over.
  writeWorkRecord(path, "second\r\n");
  EXPECT_EQ(readWorkRecord(path), "second\r\n");
  removeWorkRecord(path);
  EXPECT_EQ(readWorkRecord(path), std::nullopt);
  removeWorkRecord(path);  // nothing to remove is no failure
}

TEST_F(WorkRecordTest, ARecordCutShortOrTornIsNoRecord) {
  const std::string path = dir / ".count.rec";
  writeWorkRecord(path, "rename A B\r\n");
  const std::string whole = dir.read(".count.rec");
  // The text is 12 bytes and its seal 14, 26 in all. Lengths below 14 fail on size alone; from 14
  // to 25 the last bytes do not match the seal computed for what precedes them.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    dir.write(".count.rec", whole.substr(0, length));
    EXPECT_EQ(readWorkRecord(path), std::nullopt) << length;
  }
  // The length and the seal stay as they were, so only the CRC over the text can tell this change.
  std::string torn = whole;
  torn[3] = 'X';
  dir.write(".count.rec", torn);
  EXPECT_EQ(readWorkRecord(path), std::nullopt);
}

TEST_F(WorkRecordTest, AFailedWriteLeavesNoRecord) {
  const std::string path = dir / ".count.rec";
  for (unsigned kind : {fault_op::kWrite, fault_op::kSync, fault_op::kClose}) {
    fake.reset();
    fake.failAt(kind, 1);
    EXPECT_THROW(writeWorkRecord(path, "rename A B\r\n"), DosError) << kind;
    // Clears the injector so that the read that follows meets no fault.
    fake.reset();
    EXPECT_EQ(readWorkRecord(path), std::nullopt) << kind;
  }
}

TEST_F(WorkRecordTest, SeveralRecordsAreFlushedTogetherEachDirectoryOnce) {
  dir.makeDir("A");
  dir.makeDir("B");
  const std::vector<std::pair<std::string, std::string>> records = {
      {dir / "A/.one.rec", "one\r\n"}, {dir / "B/.two.rec", "two\r\n"}, {dir / "A/.three.rec", "three\r\n"}};
  writeWorkRecords(records);
  for (const auto& [path, text] : records) EXPECT_EQ(readWorkRecord(path), text) << path;
  // Three flushes of files and two of directories: A holds two records but is flushed once.
  EXPECT_EQ(fake.count(fault_op::kSync), 3 + 2);
  for (const auto& record : records) removeWorkRecord(record.first);
  // A failure at any step leaves none of them.
  for (int nth = 1;; ++nth) {
    // Fails one step later on each pass, until a pass runs through without meeting its fault.
    fake.reset();
    fake.failAt(fault_op::kMutating | fault_op::kSync, nth);
    try {
      writeWorkRecords(records);
    } catch (const DosError&) {
    }
    // Read before the reset that follows, which readies the injector for the checks.
    const bool failed = fake.failed();
    fake.reset();
    if (!failed) break;
    // Only the flushes of the directories come after every record is whole.
    const bool whole = nth > 3 * 3 + 3;
    // Steps 1 to 12 are three for each record and three file flushes. From step 13 on a directory
    // flush fails, and the records stay readable although the call threw.
    for (const auto& [path, text] : records) {
      EXPECT_EQ(readWorkRecord(path), whole ? std::optional<std::string>(text) : std::nullopt) << nth << path;
    }
    // Records left whole by a late failure must not carry over into the next pass.
    for (const auto& record : records) removeWorkRecord(record.first);
  }
}

}  // namespace
}  // namespace kt
