#include "messages/mark_message_deleted.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "messages/header_scan.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

MessageBaseBuilder threeMessages(int deletedPosition = -1) {
  MessageBaseBuilder base(100);
  for (int i = 0; i < 3; ++i)
    base.add({.board = i + 1, .toName = "Reader " + std::to_string(i), .deleted = (i == deletedPosition)});
  return base;
}

MessageHeaderRecord headerAt(const MessageTestBbs& t, std::size_t index) {
  return MessageHeaderRecord(t.read(kHostHeaderFile).substr(index * 187, 187));
}

TEST(MarkMessageDeleted, MarksHeaderCountersIndexAndAddressee) {
  MessageTestBbs t;
  threeMessages().writeTo(t.bbs.msgBaseDir());
  MessageHeaderRecord header = headerAt(t, 1);

  markMessageDeleted(1, header);

  EXPECT_TRUE(header.isDeleted());
  t.expectBase(threeMessages(1));
}

TEST(MarkMessageDeleted, ANumberMissingFromTheIndexStillMarksTheRest) {
  MessageTestBbs t;
  MessageBaseBuilder base = threeMessages();
  base.indexEntry(1).number = 555;
  base.writeTo(t.bbs.msgBaseDir());
  MessageHeaderRecord header = headerAt(t, 1);

  markMessageDeleted(1, header);

  MessageBaseBuilder expected = threeMessages(1);
  expected.indexEntry(1).number = 555;
  t.expectBase(expected);
}

TEST(MarkMessageDeleted, TheFirstIndexEntryWithTheNumberIsMarked) {
  MessageTestBbs t;
  MessageBaseBuilder base = threeMessages();
  base.indexEntry(0).number = 101;  // the number of the second message, twice
  base.writeTo(t.bbs.msgBaseDir());
  MessageHeaderRecord header = headerAt(t, 1);

  markMessageDeleted(1, header);

  MessageBaseBuilder expected = threeMessages(1);
  expected.indexEntry(0).number = -1;
  expected.indexEntry(1).number = 101;
  t.expectBase(expected);
}

TEST(MarkMessageDeleted, AMessageAlreadyDeletedIsLeftAlone) {
  MessageTestBbs t;
  threeMessages(1).writeTo(t.bbs.msgBaseDir());
  MessageHeaderRecord header = headerAt(t, 1);
  std::string before = t.allFiles();

  markMessageDeleted(1, header);

  EXPECT_EQ(t.allFiles(), before);
  EXPECT_EQ(t.fake.count(fault_op::kMutating), 0);
}

// Headers 1 and 3 carry one number; the first index entry with it goes to
// the header marked first. The marked headers and index entries go out in one
// write each, in whatever order the marks came; the addressee records too when
// the marks come in file order. Marks in any order give the same bytes: a
// record written back between two marks carries the earlier marks (the second
// 1-0-2 mark reads the addressees anew).
TEST(MessageDeleter, MarksManyMessagesOverOpenFilesInFewWrites) {
  struct Case {
    std::vector<std::int64_t> order;
    int writes;  // headers, index, addressees and counters
  };
  for (const Case& c : {Case{{0, 2}, 4}, Case{{2, 0}, 5}, Case{{1, 0, 2}, 5}}) {
    SCOPED_TRACE(testing::PrintToString(c.order));
    MessageTestBbs t;
    MessageBaseBuilder base = threeMessages();
    base.header(2).number = 100;
    base.indexEntry(2).number = 100;
    base.writeTo(t.bbs.msgBaseDir());
    auto open = [&](const char* name) { return env().open(t.file(name), OpenMode::kReadWrite); };
    auto headers = open(kHostHeaderFile);
    auto info = open(kHostInfoFile);
    auto index = open(kHostIndexFile);
    auto addressees = open(kHostAddresseeFile);
    MessageDeleter deleter(*headers, *info, *index, *addressees);
    HeaderReads reads(*headers);
    ASSERT_TRUE(reads.next());

    for (std::int64_t i : c.order) {
      MessageHeaderRecord& header = reads[static_cast<std::size_t>(i)];
      deleter.markDeleted(i, header);
      EXPECT_TRUE(header.isDeleted());
    }
    EXPECT_EQ(t.read(kHostHeaderFile), base.headerBytes());  // everything waits for flush
    EXPECT_EQ(t.read(kHostInfoFile), base.infoBytes());
    deleter.flush(reads.first(), reads.bytes());
    headers->close();
    info->close();
    index->close();
    addressees->close();

    EXPECT_EQ(t.fake.count(fault_op::kWrite), c.writes);
    MessageBaseBuilder expected(100);
    for (int i = 0; i < 3; ++i) {
      bool marked = std::find(c.order.begin(), c.order.end(), i) != c.order.end();
      expected.add({.board = i + 1, .toName = "Reader " + std::to_string(i), .deleted = marked});
    }
    expected.header(2).number = 100;
    t.expectBase(expected);
  }
}

}  // namespace
}  // namespace kt
