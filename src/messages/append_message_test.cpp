/*
 * Runs appendMessage against message bases built in a test directory and compares the resulting
 * files, byte for byte or through header fields, with what a MessageBaseBuilder says they should
 * hold. A typical test writes a base, damages or enlarges some of its files, appends, and expects
 * the builder's base plus one message made by written(). The tests go from plain appends through
 * the limits of the 16-bit fields to bases left out of step, torn headers and failing writes.
 * Refusals are checked by comparing the files before and after the call.
 */
#include "messages/append_message.h"

#include <gtest/gtest.h>

#include "bbsfiles/message_files.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

// A message as appendMessage writes it on 21 Dec 1993 at 16:05.
MessageSpec written(int board, std::string to, std::string from, std::string subject, std::string text,
                    bool isPrivate = false) {
  // The zero address, the attributes and the date and time are what appendMessage fills in by
  // itself, so every expected message shares them. The private flag is kept apart from attributes:
  // a private message ends up with 96 + 8 in its header.
  MessageSpec m;
  m.board = board;
  m.toName = std::move(to);
  m.fromName = std::move(from);
  m.subject = std::move(subject);
  m.text = std::move(text);
  m.zone = 0;
  m.net = 0;
  m.node = 0;
  m.attributes = 0x60;
  m.isPrivate = isPrivate;
  m.postDate = "12-21-93";
  m.postTime = "16:05";
  return m;
}

class AppendMessage : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so no test sees another's files. Tests that
  // loop over cases make a local MessageTestBbs in the loop instead, for the same reason.
  MessageTestBbs t;
};

TEST_F(AppendMessage, StartsANewBaseWhenNoFileIsThere) {
  appendMessage(3, "John Smith", "Sysop", "Hi", false, "Hello.\r");
  // The builder starts without messages, so the expected base holds this one alone, in all five
  // files.
  MessageBaseBuilder expected;
  expected.lowest = 0;  // the lowest number is never touched
  expected.add(written(3, "John Smith", "Sysop", "Hi", "Hello.\r"));
  t.expectBase(expected);
}

TEST_F(AppendMessage, FirstMessageOfAnEmptyBaseGetsNumberOneAndBlockZero) {
  // All five files exist here, with zeroed counters and nothing in the other four. That is an
  // empty base and not an incomplete one, so the append must go through.
  t.write(kHostInfoFile, std::string(406, '\0'));
  for (const char* name : {kHostIndexFile, kHostHeaderFile, kHostTextFile, kHostAddresseeFile}) t.write(name, "");
  appendMessage(1, "All", "Sysop", "First", false, "x");
  MessageHeaderRecord header(t.read(kHostHeaderFile));
  EXPECT_EQ(header.number(), 1);
  EXPECT_EQ(header.startBlock(), 0);
  EXPECT_EQ(t.read(kHostHeaderFile).size(), 187u);
}

TEST_F(AppendMessage, AppendsBehindTheExistingMessagesAndCountsIt) {
  MessageBaseBuilder base;
  base.add({.board = 2, .fromName = "Alice", .text = std::string(300, 'a')});
  base.add({.board = 5, .fromName = "Bob", .deleted = true});
  base.writeTo(t.bbs.msgBaseDir());

  appendMessage(2, "Bob", "Alice", "Private talk", true, "Secret.\r");

  // The same builder that wrote the old base now gets the new message, so expectBase also proves
  // that the two earlier messages, the deleted one included, are unchanged.
  base.add(written(2, "Bob", "Alice", "Private talk", "Secret.\r", true));
  t.expectBase(base);
  MessageHeaderRecord header(t.read(kHostHeaderFile).substr(2 * 187));
  EXPECT_EQ(header.attributes(), 96 + 8);
  EXPECT_EQ(header.number(), 3);
  // The 300 characters of the first message take two blocks (255 + 45) and the second message
  // takes one, so blocks 0 to 2 are used and the new text starts at block 3.
  EXPECT_EQ(header.startBlock(), 3);
}

TEST(AppendMessageBlocks, CutsTheTextInto255ByteBlocks) {
  struct Case {
    std::size_t length;
    std::uint16_t blocks;
    std::uint8_t lastBlockLength;
  };
  // The lengths lie on both sides of each block boundary: 255 characters fill one block, 256 need
  // a second one holding a single character, and 511 need a third. An empty text writes no block,
  // yet its header still gets start block 0.
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{255, 1, 255}, Case{256, 2, 1}, Case{510, 2, 255}, Case{511, 3, 1}}) {
    SCOPED_TRACE(c.length);
    MessageTestBbs bbs;
    std::string text(c.length, 'q');
    appendMessage(1, "All", "Sysop", "Blocks", false, text);
    std::string blocks = bbs.read(kHostTextFile);
    MessageHeaderRecord header(bbs.read(kHostHeaderFile));
    EXPECT_EQ(header.blockCount(), c.blocks);
    EXPECT_EQ(header.startBlock(), 0);
    EXPECT_EQ(blocks, textBlocks(text));
    if (c.blocks > 0) {
      // A block is 256 bytes, a length byte followed by up to 255 characters, so the length of the
      // last block stands at (blocks - 1) * 256. For 256 characters that is offset 256, holding 1.
      EXPECT_EQ(static_cast<std::uint8_t>(blocks[(c.blocks - 1) * 256u]), c.lastBlockLength);
    }
  }
}

TEST_F(AppendMessage, StoresAStartBlockAbove32767AsItsSixteenBits) {
  MessageBaseBuilder base;
  base.add({});
  base.writeTo(t.bbs.msgBaseDir());
  // Replaces the text file by 40,000 blocks, so that the next free block is number 40000. As a
  // signed 16-bit value that would be negative, which is why the test looks at the raw bytes.
  t.write(kHostTextFile, std::string(40000u * 256, '\0'));

  appendMessage(1, "All", "Sysop", "Far", false, "x");

  std::string header = t.read(kHostHeaderFile).substr(187);
  // The start block is at bytes 8 and 9 of the header, low byte first.
  EXPECT_EQ(static_cast<unsigned char>(header[8]), 0x40);  // 40000 = 0x9C40
  EXPECT_EQ(static_cast<unsigned char>(header[9]), 0x9C);
  EXPECT_EQ(t.read(kHostTextFile).substr(40000u * 256), textBlocks("x"));
}

TEST_F(AppendMessage, RefusesBlocksThatASixteenBitStartCannotReach) {
  MessageBaseBuilder base;
  base.add({});
  base.writeTo(t.bbs.msgBaseDir());
  // Blocks 0 to 65534 are taken, which leaves block 65535 as the last one a 16-bit start can name.
  t.write(kHostTextFile, std::string(65535u * 256, '\0'));

  // 256 characters need two blocks, 65535 and 65536, and the second is out of reach. The refusal
  // must come before anything is written, so the headers and the length of the text file are
  // checked next.
  EXPECT_THROW(appendMessage(1, "All", "Sysop", "Too far", false, std::string(256, 'x')), DosError);
  EXPECT_EQ(t.read(kHostHeaderFile), base.headerBytes());
  EXPECT_EQ(t.read(kHostTextFile).size(), 65535u * 256);

  appendMessage(1, "All", "Sysop", "Last block", false, "x");  // one block still fits, at 65535
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(187)).startBlock(), 65535);
  std::string before = t.allFiles();
  // EXPECT_THROW would not show which error it was, so the exception is caught here to check its
  // code. FAIL covers the case that nothing is thrown.
  try {
    appendMessage(1, "All", "Sysop", "Full", false, "x");
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 63);
  }
  EXPECT_EQ(t.allFiles(), before);
}

TEST_F(AppendMessage, RefusesANumberThatTheIndexWouldReadAsDeleted) {
  // Numbering starts at 65533, so the append gets 65534, the last usable number. The one after it
  // would be 65535, all sixteen bits set, which the index takes for a deleted message.
  MessageBaseBuilder base(65533);
  base.add({});
  base.writeTo(t.bbs.msgBaseDir());
  appendMessage(1, "All", "Sysop", "Last number", false, "x");
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(187)).number(), 65534);

  std::string before = t.allFiles();
  EXPECT_THROW(appendMessage(1, "All", "Sysop", "No number", false, "x"), DosError);
  EXPECT_EQ(t.allFiles(), before);
}

TEST(AppendMessageIncomplete, RefusesAnIncompleteBaseBeforeWritingAnything) {
  // One file is removed at a time, since only a base with all five missing may be started anew.
  // With any single one gone the append must refuse and must not create the missing file.
  for (const char* missing : {kHostInfoFile, kHostIndexFile, kHostHeaderFile, kHostTextFile, kHostAddresseeFile}) {
    SCOPED_TRACE(missing);
    MessageTestBbs bbs;
    MessageBaseBuilder base;
    base.add({});
    base.writeTo(bbs.bbs.msgBaseDir());
    removeHostTree(bbs.file(missing));
    std::string before = bbs.allFiles();
    try {
      appendMessage(1, "All", "Sysop", "Hi", false, "x");
      ADD_FAILURE() << "no error";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), 53);
    }
    EXPECT_EQ(bbs.allFiles(), before);
  }
}

// The base the repair tests start from. Its first text spans two blocks, and its middle message is
// deleted, so a repair has to carry over the deletion marks as well as numbers, boards and names.
MessageBaseBuilder threeMessages() {
  MessageBaseBuilder base;
  base.add({.board = 2, .fromName = "Alice", .text = std::string(300, 'a')});
  base.add({.board = 5, .toName = "Carol", .fromName = "Bob", .deleted = true});
  base.add({.board = 2, .toName = "Dave", .fromName = "Carol"});
  return base;
}

// What a run stopped half way leaves (and some older damage) is set right
// from the headers before the message is appended: the result is the base as
// if the stopped run had never been.
TEST(AppendMessageInStep, ABaseOutOfStepIsBroughtInStepBeforeTheAppend) {
  const MessageBaseBuilder base = threeMessages();
  // The same base before its third message. Its files serve as versions that lack the last record
  // or the last count.
  MessageBaseBuilder firstTwo;
  firstTwo.add({.board = 2, .fromName = "Alice", .text = std::string(300, 'a')});
  firstTwo.add({.board = 5, .toName = "Carol", .fromName = "Bob", .deleted = true});
  // Number 4 on board 1 is the index record that a stopped append of the fourth message would
  // leave; the addressee record and the two blocks below belong to the same unfinished message.
  const std::string staleEntry = MessageIndexBuilder{4, 1}.bytes();
  const std::string staleAddressee = AddresseeIndexBuilder{"All"}.bytes();
  const std::string orphanBlocks = textBlocks(std::string(300, 'x'));
  struct Case {
    const char* damage;
    std::string info, index, text, addressees;
  };
  // Each case gives the contents of four files; the headers stay intact, as the repair works from
  // them. There are records too many, too few, partial and wrong ones. The last case also lacks
  // the deletion marks of message 2, which must come back from its header.
  const Case cases[] = {
      {"an index record too many", base.infoBytes(), base.indexBytes() + staleEntry, base.textBytes(),
       base.addresseeBytes()},
      {"an addressee record too many", base.infoBytes(), base.indexBytes(), base.textBytes(),
       base.addresseeBytes() + staleAddressee},
      {"text blocks no header uses", base.infoBytes(), base.indexBytes(), base.textBytes() + orphanBlocks,
       base.addresseeBytes()},
      {"all three", base.infoBytes(), base.indexBytes() + staleEntry, base.textBytes() + orphanBlocks,
       base.addresseeBytes() + staleAddressee},
      {"counters short of the last message", firstTwo.infoBytes(), base.indexBytes(), base.textBytes(),
       base.addresseeBytes()},
      {"the last index record missing", base.infoBytes(), firstTwo.indexBytes(), base.textBytes(),
       base.addresseeBytes()},
      {"the last addressee record missing", base.infoBytes(), base.indexBytes(), base.textBytes(),
       firstTwo.addresseeBytes()},
      {"part of an index record", base.infoBytes(), base.indexBytes() + "\x04", base.textBytes(),
       base.addresseeBytes()},
      {"the last index record of another message", base.infoBytes(),
       firstTwo.indexBytes() + MessageIndexBuilder{2, 5}.bytes(), base.textBytes(), base.addresseeBytes()},
      {"the deleted message unmarked, an index record too many", base.infoBytes(),
       MessageIndexBuilder{1, 2}.bytes() + MessageIndexBuilder{2, 5}.bytes() + MessageIndexBuilder{3, 2}.bytes() +
           staleEntry,
       base.textBytes(),
       AddresseeIndexBuilder{"All"}.bytes() + AddresseeIndexBuilder{"Carol"}.bytes() +
           AddresseeIndexBuilder{"Dave"}.bytes()},
  };
  MessageBaseBuilder expected = threeMessages();
  // The new message gets number 4 in every case, and its text directly follows that of the third
  // message, so neither stale records nor orphan blocks may shift it.
  expected.add(written(1, "All", "Sysop", "Hi", "x"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    MessageTestBbs t;
    base.writeTo(t.bbs.msgBaseDir());
    t.write(kHostInfoFile, c.info);
    t.write(kHostIndexFile, c.index);
    t.write(kHostTextFile, c.text);
    t.write(kHostAddresseeFile, c.addressees);
    appendMessage(1, "All", "Sysop", "Hi", false, "x");
    t.expectBase(expected);
  }
}

// A power failure while the headers of an append were written may leave the
// last header torn (a page that never reached the disk reads as zeros) while
// the records and text written before it are whole. A header not counted yet
// that disagrees with its index or addressee record, or is cut short, is cut
// off with what it points to; one that agrees is whole and is counted.
TEST(AppendMessageInStep, AHeaderTornByAPowerFailureIsCutOffWithItsRecords) {
  const MessageBaseBuilder base = threeMessages();
  MessageBaseBuilder firstTwo;
  firstTwo.add({.board = 2, .fromName = "Alice", .text = std::string(300, 'a')});
  firstTwo.add({.board = 5, .toName = "Carol", .fromName = "Bob", .deleted = true});
  const std::string third = base.headerBytes().substr(2 * 187);
  struct Case {
    const char* tear;
    std::string header;
  };
  // The tears differ in what is left to compare: nothing, the later fields, or the start without
  // the addressee. Of the two cut headers, 120 of 187 bytes is more than half a record and 60 is
  // less, so a record count rounded from the file length would include the first and miss the
  // second.
  const Case cases[] = {
      {"all of it zeros", std::string(187, '\0')},
      {"its first 40 bytes zeros", std::string(40, '\0') + third.substr(40)},
      {"from its addressee on zeros", third.substr(0, 42) + std::string(145, '\0')},
      {"cut short inside its subject", third.substr(0, 120)},
      {"less than half of it there", third.substr(0, 60)},
  };
  // The torn third message is dropped with its index record, addressee record and text, so the new
  // message takes over number 3 and the blocks that became free.
  MessageBaseBuilder expected = firstTwo;
  expected.add(written(1, "All", "Sysop", "Hi", "x"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tear);
    MessageTestBbs t;
    base.writeTo(t.bbs.msgBaseDir());
    // The counters say two messages while the other files hold three. That makes the third header
    // one not counted yet, which the repair may cut off.
    t.write(kHostInfoFile, firstTwo.infoBytes());
    t.write(kHostHeaderFile, firstTwo.headerBytes() + c.header);
    appendMessage(1, "All", "Sysop", "Hi", false, "x");
    t.expectBase(expected);
  }
  // Counted, a header is never cut, whatever its records say.
  MessageTestBbs t;
  base.writeTo(t.bbs.msgBaseDir());
  // Here the counters include the third message, so the wrong index record (number 7, board 7) is
  // corrected from the header and the header stays.
  t.write(kHostIndexFile, firstTwo.indexBytes() + MessageIndexBuilder{7, 7}.bytes());
  appendMessage(1, "All", "Sysop", "Hi", false, "x");
  MessageBaseBuilder all = threeMessages();
  all.add(written(1, "All", "Sysop", "Hi", "x"));
  t.expectBase(all);
}

// More unused blocks at the end of MSGTXT.BBS than one post writes are not
// a stopped post's: they stay, and the message goes behind them.
TEST(AppendMessageInStep, KeepsMoreUnusedBlocksThanOnePostLeaves) {
  MessageTestBbs t;
  const MessageBaseBuilder base = threeMessages();
  base.writeTo(t.bbs.msgBaseDir());
  // 130 * 255 characters fill exactly 130 blocks, more than the repair takes for the remains of
  // one post.
  const std::string unused = textBlocks(std::string(130 * 255, 'u'));
  t.write(kHostTextFile, base.textBytes() + unused);
  appendMessage(1, "All", "Sysop", "Hi", false, "x");
  EXPECT_EQ(t.read(kHostTextFile), base.textBytes() + unused + textBlocks("x"));
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(3 * 187)).startBlock(), base.textBytes().size() / 256 + 130);
}

// The files are extended in this order: MSGTXT, MSGIDX, MSGTOIDX, MSGHDR,
// then the counters of MSGINFO are written. A failure up to the header cuts
// every file back: no message. A failure of the counters leaves the message
// whole and its counters short, which the next append completes.
TEST(AppendMessageFaults, AFailedWriteLeavesNoMessageOrAWholeOne) {
  // The number of the write that fails: 1 to 4 are the text, index, addressee and header files, 5
  // is the counters.
  for (int failing = 1; failing <= 5; ++failing) {
    SCOPED_TRACE(failing);
    MessageTestBbs bbs;
    MessageBaseBuilder base;
    base.add({.fromName = "Alice"});
    base.writeTo(bbs.bbs.msgBaseDir());
    MessageBaseBuilder after = base;
    after.add(written(1, "All", "Sysop", "Hi", "x"));

    bbs.fake.failAt(fault_op::kWrite, failing, 61);
    EXPECT_THROW(appendMessage(1, "All", "Sysop", "Hi", false, "x"), DosError);
    // Up to the header write the message does not exist yet, so the base must be back to its old
    // bytes, including files whose own write had succeeded.
    if (failing < 5) {
      bbs.expectBase(base);
      continue;
    }
    EXPECT_EQ(bbs.read(kHostInfoFile), base.infoBytes());
    EXPECT_EQ(bbs.read(kHostHeaderFile), after.headerBytes());
    // This append first counts the uncounted message 2 and then becomes message 3. Had it trusted
    // the old counters, it would have used number 2 again.
    appendMessage(1, "All", "Sysop", "Again", false, "y");
    after.add(written(1, "All", "Sysop", "Again", "y"));
    bbs.expectBase(after);
  }
}

}  // namespace
}  // namespace kt
