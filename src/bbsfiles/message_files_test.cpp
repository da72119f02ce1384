/*
 * Checks the message base records against bytes from the fixture builders, both ways: a built
 * record must decode to the values put in, and a record filled through its setters must match the
 * built bytes. The counter tests then drive MessageInfoRecord past its 16-bit limits and past the
 * valid board numbers.
 */
#include "bbsfiles/message_files.h"

#include <gtest/gtest.h>

#include "support/message_builders.h"

namespace kt {
namespace {

using fixture::MessageHeaderBuilder;

TEST(MessageHeaderRecord, ReadsEveryFieldAtItsOffset) {
  MessageHeaderBuilder b;
  // 40001 and 65000 lie above 32767, so these two fields must be read unsigned, while net -3 needs
  // a signed read.
  b.number = 40001;
  b.receivedCount = 7;
  b.startBlock = 65000;
  b.blockCount = 3;
  b.zone = 2;
  b.net = -3;
  b.node = 1234;
  // 0x69 is 0x01 + 0x08 + 0x20 + 0x40, all four named attribute bits, hence both deleted and
  // private below.
  b.attributes = 0x69;
  b.board = 200;
  b.postTime = "16:05";
  b.postDate = "12-21-93";
  b.toName = "John Smith";
  b.fromName = "Harold Finch";
  b.subject = "Re: Meeting";
  MessageHeaderRecord header(b.bytes());

  EXPECT_EQ(header.number(), 40001);
  EXPECT_EQ(header.receivedCount(), 7);
  EXPECT_EQ(header.startBlock(), 65000);
  EXPECT_EQ(header.blockCount(), 3);
  EXPECT_EQ(header.originZone(), 2);
  EXPECT_EQ(header.originNet(), -3);
  EXPECT_EQ(header.originNode(), 1234);
  EXPECT_EQ(header.attributes(), 0x69);
  EXPECT_TRUE(header.isDeleted());
  EXPECT_TRUE(header.isPrivate());
  EXPECT_EQ(header.board(), 200);
  EXPECT_EQ(header.postTime(), "16:05");
  EXPECT_EQ(header.postDate(), "12-21-93");
  EXPECT_EQ(header.toName(), "John Smith");
  EXPECT_EQ(header.fromName(), "Harold Finch");
  EXPECT_EQ(header.subject(), "Re: Meeting");
  EXPECT_EQ(header.originText(), "2:-3/1234");
}

TEST(MessageHeaderRecord, WritesTheBytesOfTheLayout) {
  MessageHeaderRecord header;
  header.setNumber(12);
  header.setStartBlock(5);
  header.setBlockCount(2);
  header.setOriginZone(1);
  header.setOriginNet(234);
  header.setOriginNode(56);
  header.setAttributes(96);
  header.setBoard(3);
  header.setPostTime("04:05");
  header.setPostDate("12-21-93");
  header.setToName("All");
  header.setFromName("Sysop");
  header.setSubject("Hello");

  // The builder is given no time, date or addressee, so its defaults must equal the 04:05,
  // 12-21-93 and All set above; changing one of them breaks the comparison.
  MessageHeaderBuilder b;
  b.number = 12;
  b.startBlock = 5;
  b.blockCount = 2;
  b.zone = 1;
  b.net = 234;
  b.node = 56;
  b.attributes = 96;
  b.board = 3;
  b.fromName = "Sysop";
  b.subject = "Hello";
  EXPECT_EQ(header.bytes(), b.bytes());
}

TEST(MessageHeaderRecord, KeepsBytesItDoesNotName) {
  std::string raw = MessageHeaderBuilder{}.bytes();
  // Bytes 2, 12 and 25 fall in gaps between the named fields, and a setter must leave them as they
  // were.
  raw[2] = 'x';
  raw[12] = 'y';
  raw[25] = 'z';
  MessageHeaderRecord header(raw);
  header.setSubject("New subject");
  EXPECT_EQ(header.bytes()[2], 'x');
  EXPECT_EQ(header.bytes()[12], 'y');
  EXPECT_EQ(header.bytes()[25], 'z');
}

TEST(MessageInfoRecord, CountsPerBoardAndInTotal) {
  fixture::MessageInfoBuilder b;
  b.lowest = 1;
  b.highest = 40000;
  b.active = 32767;
  b.activeOnBoard[0] = 5;
  b.activeOnBoard[199] = 9;
  MessageInfoRecord info(b.bytes());
  EXPECT_EQ(info.lowestMessage(), 1);
  EXPECT_EQ(info.highestMessage(), 40000);
  EXPECT_EQ(info.activeOnBoard(1), 5);
  EXPECT_EQ(info.activeOnBoard(200), 9);

  info.countAdded(200);
  EXPECT_EQ(info.activeMessages(), 32768);  // past the signed range: the same 16 bits
  EXPECT_EQ(info.activeOnBoard(200), 10);
  info.countRemoved(1);
  EXPECT_EQ(info.activeMessages(), 32767);
  EXPECT_EQ(info.activeOnBoard(1), 4);
}

TEST(MessageInfoRecord, CountersWrapWithoutRangeCheckButStayInsideTheBoards) {
  MessageInfoRecord info;
  info.countRemoved(7);
  EXPECT_EQ(info.activeMessages(), 0xFFFF);
  EXPECT_EQ(info.activeOnBoard(7), 0xFFFF);
  // Cleared again so that the last check can expect zero for every board.
  info.setActiveOnBoard(7, 0);

  // 0xFFFE plus two additions wraps to 0.
  info.setActiveMessages(0xFFFE);
  info.countAdded(0);    // no board 0: only the total changes
  info.countAdded(201);  // nor a board 201
  EXPECT_EQ(info.activeMessages(), 0);
  EXPECT_EQ(info.activeOnBoard(0), 0);
  // The board counters fill bytes 6 to 405; a counter for board 201 would start at 406, just past
  // the record.
  EXPECT_EQ(std::string(info.bytes().substr(6)), std::string(400, '\0'));
}

TEST(MessageTextBlock, HoldsAtMost255BytesAndZerosBehind) {
  MessageTextBlock block;
  block.setText(std::string(300, 'a'));
  EXPECT_EQ(block.u8(0), 255);
  EXPECT_EQ(block.text(), std::string(255, 'a'));

  // Reusing the full block shows that a shorter text also clears the old characters behind it.
  block.setText("Hi\r");
  EXPECT_EQ(block.bytes(), fixture::textBlocks("Hi\r"));
}

TEST(MessageIndexAndAddressee, Layouts) {
  MessageIndexRecord entry(fixture::MessageIndexBuilder{-1, 12}.bytes());
  EXPECT_TRUE(entry.isDeleted());
  EXPECT_EQ(entry.board(), 12);

  AddresseeIndexRecord addressee;
  addressee.setName(AddresseeIndexRecord::kDeletedName);
  EXPECT_EQ(addressee.bytes(), fixture::AddresseeIndexBuilder{"* Deleted *"}.bytes());
  EXPECT_EQ(addressee.u8(0), 11);
}

}  // namespace
}  // namespace kt
