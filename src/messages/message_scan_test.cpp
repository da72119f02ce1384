// The large-read helpers of the scans: headers, text blocks, changed records,
// the index table.
#include <gtest/gtest.h>

#include "messages/changed_record_spans.h"
#include "messages/header_scan.h"
#include "messages/message_index_table.h"
#include "messages/text_block_reader.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/message_builders.h"

namespace kt {
namespace {

using namespace fixture;

class MessageScan : public ::testing::Test {
 protected:
  ~MessageScan() override { removeHostTree(dir); }
  std::string dir = makeTempDir("ktool-scan-") + "/";
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv use{fake};
};

TEST_F(MessageScan, VisitsEveryHeaderOverSeveralReads) {
  MessageBaseBuilder base;
  for (int i = 0; i < 1500; ++i) base.add({.subject = "Subject " + std::to_string(i)});
  writeHostFile(dir + "H", base.headerBytes() + std::string(100, 'x'));  // and a partial record
  auto file = env().open(dir + "H", OpenMode::kRead);
  std::vector<std::int64_t> indexes;
  int reads = 0;
  forEachHeader(
      *file,
      [&](std::int64_t index, MessageHeaderRecord& header) {
        if (index < 1500) {
          EXPECT_EQ(header.subject(), "Subject " + std::to_string(index));
        }
        indexes.push_back(index);
      },
      [&](std::int64_t first, std::string_view records) {
        EXPECT_EQ(first, reads * 700);
        EXPECT_EQ(records.size(), (reads < 2 ? 700 : 101) * 187u);
        ++reads;
      });
  ASSERT_EQ(indexes.size(), 1501u);
  EXPECT_EQ(indexes.back(), 1500);
  EXPECT_EQ(reads, 3);
  MessageHeaderRecord last(std::string(100, 'x'));
  EXPECT_EQ(last.bytes().substr(100), std::string(87, '\0'));
}

TEST_F(MessageScan, ReadsBlocksInAnyOrderAndNothingPastTheEnd) {
  std::string blocks;
  for (int i = 0; i < 600; ++i) blocks += textBlocks("block " + std::to_string(i));
  blocks += std::string(1, '\xFF') + "short";  // a last block cut off, its length byte too large
  writeHostFile(dir + "T", blocks);
  auto file = env().open(dir + "T", OpenMode::kRead);
  TextBlockReader reader(*file);
  for (int i : {0, 511, 512, 3, 599, 520}) EXPECT_EQ(reader.blockText(static_cast<std::uint16_t>(i)), "block " + std::to_string(i));
  EXPECT_EQ(reader.blockText(600), "short" + std::string(250, '\0'));
  EXPECT_EQ(reader.blockText(601), "");
  EXPECT_EQ(reader.blockText(65535), "");
}

// Records 10..19 of a file, read into a buffer and some of them changed
// there: the changed ones, with at most one unchanged record between two of
// them, go out of the buffer; the rest of the file keeps its bytes.
TEST_F(MessageScan, WritesChangedRecordsOutOfTheReadInSpans) {
  writeHostFile(dir + "R", std::string(30 * 4, '.'));
  auto file = env().open(dir + "R", OpenMode::kReadWrite);
  std::string read;
  for (int i = 10; i < 20; ++i) read += std::string(4, static_cast<char>('a' + i - 10));
  ChangedRecordSpans spans(*file, 4, 1);
  fake.reset();
  for (int i : {16, 11, 12, 19, 12, 14, 25}) spans.changed(i);  // in any order, twice, outside the read
  spans.writeFrom(10, read);
  spans.writeFrom(10, read);  // nothing is left to write
  EXPECT_EQ(readHostFile(dir + "R"), std::string(11 * 4, '.') + "bbbbccccddddeeeeffffgggg" + std::string(8, '.') +
                                         "jjjj" + std::string(10 * 4, '.'));
  EXPECT_EQ(fake.count(fault_op::kWrite), 2);

  // A failed write forgets the records all the same.
  spans.changed(10);
  fake.failAt(fault_op::kWrite, 1);
  EXPECT_THROW(spans.writeFrom(10, read), DosError);
  fake.reset();
  spans.writeFrom(10, read);
  EXPECT_EQ(fake.count(fault_op::kWrite), 0);
  file->close();
}

TEST_F(MessageScan, TheIndexTableFindsTheFirstEntryOfANumberEachTime) {
  std::string raw;
  for (std::int16_t number : {5, 7, 5, -1, 5, 0}) raw += MessageIndexBuilder{number, 1}.bytes();
  raw += "\x07";  // a partial record less than half there: not counted
  writeHostFile(dir + "I", raw);
  auto file = env().open(dir + "I", OpenMode::kRead);
  MessageIndexTable table(*file);
  EXPECT_EQ(table.recordCount(), 6);
  EXPECT_EQ(table.takeFirst(5), 0);
  EXPECT_EQ(table.takeFirst(5), 2);
  EXPECT_EQ(table.takeFirst(7), 1);
  EXPECT_EQ(table.takeFirst(5), 4);
  EXPECT_EQ(table.takeFirst(5), std::nullopt);
  EXPECT_EQ(table.takeFirst(-1), std::nullopt);
  EXPECT_EQ(table.takeFirst(0), 5);
  EXPECT_TRUE(table.entry(2).isDeleted());
  EXPECT_EQ(table.entry(2).board(), 1);
}

// Where a number may stand twice, the entry at the expected position is not
// taken unless it is the first of its number.
TEST_F(MessageScan, TheIndexTableTakesTheExpectedEntryOnlyWhenItIsTheFirst) {
  auto tableOf = [&](std::initializer_list<std::int16_t> numbers) {
    std::string raw;
    for (std::int16_t number : numbers) raw += MessageIndexBuilder{number, 1}.bytes();
    writeHostFile(dir + "I", raw);
    auto file = env().open(dir + "I", OpenMode::kRead);
    return MessageIndexTable(*file);
  };
  MessageIndexTable repeated = tableOf({5, 7, 5});
  EXPECT_EQ(repeated.takeFirst(5, 2), 0);
  EXPECT_EQ(repeated.takeFirst(5, 2), 2);

  MessageIndexTable rising = tableOf({1, -1, 3, 4, 9});
  EXPECT_EQ(rising.takeFirst(3, 2), 2);
  EXPECT_EQ(rising.takeFirst(3, 2), std::nullopt);  // taken: now a deleted entry
  EXPECT_EQ(rising.takeFirst(9, 0), 4);             // not where expected: found all the same
  EXPECT_EQ(rising.takeFirst(3, 2), std::nullopt);
  EXPECT_EQ(rising.takeFirst(4, 3), 3);
  EXPECT_EQ(rising.takeFirst(4, 3), std::nullopt);
  EXPECT_EQ(rising.takeFirst(1, 99), 0);
}

}  // namespace
}  // namespace kt
