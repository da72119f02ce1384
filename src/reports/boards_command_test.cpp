/*
 * Checks the message area report against area, header and last-read files built byte by byte in a
 * test BBS. The fixture's helpers write MSGHDR.BBS and LASTREAD.BBS from builders, where the
 * position of a header in the list is its record number and so decides who counts as a reader. The
 * tests cover ordinary figures, values beyond 16 and 32 bits, files that are short or absent, and
 * the choice of the area file. The expected rows are written out in full, so a change of column
 * width shows as well.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/message_builders.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kTop = reportHeading("Message Areas Report") +
                         "Message Area                Total  Local   Rcvd  Users       Size   Avg Size\r\n" +
                         ruled("------------                -----  -----   ----  -----       ----   --------") + "\r\n";

struct BoardsTest : ::testing::Test {
  void writeHeaders(const std::vector<MessageHeaderBuilder>& headers) const {
    std::string bytes;
    for (const MessageHeaderBuilder& header : headers) bytes += header.bytes();
    writeHostFile(t.bbs.msgBaseDir() + "MSGHDR.BBS", bytes);
  }
  void writeLastRead(const std::vector<LastReadRecordBuilder>& records) const {
    std::vector<LastReadRecord> built;
    for (const LastReadRecordBuilder& record : records) built.push_back(record.build());
    writeHostFile(t.bbs.msgBaseDir() + "LASTREAD.BBS", recordFileBytes(built));
  }
  // The default attribute 0x40 is the bit that the Local column counts, so a header is local
  // unless a test passes something else.
  static MessageHeaderBuilder header(int board, std::uint16_t blocks, std::uint8_t attributes = 0x40,
                                     std::uint16_t received = 0) {
    MessageHeaderBuilder h;
    h.board = static_cast<std::uint8_t>(board);
    h.blockCount = blocks;
    h.attributes = attributes;
    h.receivedCount = received;
    return h;
  }
  ReportTestBbs t;
};

TEST_F(BoardsTest, OneRowPerNamedAreaWithItsCountsReadersAndSizes) {
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS",
                BoardsBuilder{.names = {{1, "General"}, {3, "A name longer than its column"}, {200, "Last \x07"}},
                              .unreadFill = 'u'}
                    .bytes());
  // Area 1 gets 128 + 1 + 2 = 131 blocks of 256 bytes, 33,536 in all, and 5 + 65,535 = 65,540
  // reads. Two of its three headers carry the local bit.
  writeHeaders({
      header(3, 1),                   // record 1
      header(1, 128, 0x40, 5),        // record 2: the first of area 1
      header(1, 1, 0x00, 65535),      // not local
      header(0, 9, 0x40, 9),          // no area: passed over
      header(1, 2, 0x41, 0),          // deleted headers count too
      header(201, 9, 0x40, 9),        // no area
      header(2, 4),                   // an area without a name is not shown
  });
  // Area 1 begins at record 2, so of its entries 2, 1 and -1 only the first counts. Area 3 begins
  // at record 1 and counts 1 and 32767. Area 200 has no header, so its threshold is 0: the two
  // records that leave it at 0 count, and -5 does not.
  writeLastRead({
      LastReadRecordBuilder().board(1, 2),
      LastReadRecordBuilder().board(1, 1).board(3, 1),
      LastReadRecordBuilder().board(1, -1).board(3, 32767).board(200, -5),
  });

  boardsCommand("");

  EXPECT_EQ(t.screen.text(), kTop +
                                 "  1 General                     3      2 65,540      1     33,536     11,178\r\n"
                                 "  3 A name longer than its      1      1      0      2        256        256\r\n"
                                 "200 Last \x07                      0      0      0      2          0          0\r\n"
                                 "\r\n");
}

TEST_F(BoardsTest, CountsAndSizesPastTheBbsWords) {
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS", BoardsBuilder{.names = {{2, "Busy"}, {3, "Late"}}, .recordCount = 3}.bytes());
  // Both the reads and the bytes of area 2 pass 32 bits, and their figures outgrow the columns,
  // which moves the rest of the row to the right.
  std::vector<MessageHeaderBuilder> headers(70000, header(2, 65535, 0x40, 65535));
  headers.push_back(header(3, 1));  // record 70,001: no last-read entry (an s16) reaches it
  writeHeaders(headers);
  // More readers than one read of the file holds.
  std::vector<LastReadRecordBuilder> readers(700, LastReadRecordBuilder().board(2, 1).board(3, 32767));
  // This makes 701 records, taken in reads of 320, 320 and 61. Its entry for area 2 is 0, below
  // that area's first header 1, so the users stay at 700.
  readers.push_back(LastReadRecordBuilder().board(3, -1));
  writeLastRead(readers);

  boardsCommand("");

  // 70,000 messages of 65,535 blocks: 1,174,387,200,000 bytes, read 4,587,450,000 times.
  EXPECT_EQ(t.screen.text(), kTop +
                                 "  2 Busy                   70,000 70,000 4,587,450,000    700 1,174,387,200,000 "
                                 "16,776,960\r\n"
                                 "  3 Late                        1      1      0      0        256        256\r\n"
                                 "\r\n");
}

TEST_F(BoardsTest, AShortAreaFileAndAMissingMessageBase) {
  // A partial record at the end is no area; no headers and no last-read
  // records: every area is empty and has no readers.
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS",
                BoardsBuilder{.names = {{1, "One"}, {2, "Two"}}, .recordCount = 2}.bytes().substr(0, 75));
  // Without LASTREAD.BBS countReaders returns before it compares anything, so an empty area shows
  // 0 users here, unlike area 200 in the first test.
  boardsCommand("");
  EXPECT_EQ(t.screen.text(), kTop + "  1 One                         0      0      0      0          0          0\r\n\r\n");
}

TEST_F(BoardsTest, TheToolDirectoryFirstAMissingFileAndTheHelp) {
  boardsCommand("");
  EXPECT_EQ(t.screen.text(), reportHeading("Message Areas Report") + "Can't find BOARDS.BBS\r\n\r\n");

  t.screen.clear();
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS", BoardsBuilder{.names = {{1, "In bbs"}}}.bytes());
  writeHostFile(t.toolDir() + "BOARDS.BBS", BoardsBuilder{.names = {{1, "In tool"}}}.bytes());
  boardsCommand("");
  EXPECT_EQ(t.screen.text(), kTop + "  1 In tool                     0      0      0      0          0          0\r\n\r\n");

  // A question mark anywhere in the arguments brings the help, even though an area file is there
  // to report on.
  for (const char* arguments : {"?", "all ?"}) {
    t.screen.clear();
    boardsCommand(arguments);
    EXPECT_EQ(t.screen.text(), reportHeading("Message Areas Report") + ReportTestBbs::helpText("boards"));
  }
}

}  // namespace
}  // namespace kt
