// Damaged and unusual message bases: every command ends either as on a sound
// base or through the error trap, and never changes a file it does not mean to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/dispatcher.h"
#include "bbsfiles/message_files.h"
#include "common/program_exit.h"
#include "messages/header_scan.h"
#include "messages/message_commands.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kTwitHeading = "TWIT\r\n\xC4\xC4\xC4\xC4\r\n";
const std::string kCleanHeading = "Clean Message Headers\r\n" + std::string(21, '\xC4') + "\r\n";
const std::string kScanning = "Scanning MSGHDR.BBS ...\r\n\r\n";
const std::string kChangesFile = ".msghdr.bbs.changes";
const char* const kAllFiles[] = {kHostInfoFile, kHostIndexFile, kHostHeaderFile, kHostTextFile, kHostAddresseeFile};

MessageBaseBuilder twoMessages() {
  MessageBaseBuilder base;
  base.add({.fromName = "Bob", .subject = "Re: One", .msgId = "1:2/3 abcd"});
  base.add({.board = 2, .fromName = "Carol", .subject = "Re: Two", .msgId = "1:2/3 ef01"});
  return base;
}

TEST(MessageBaseRobustness, AnEmptyBaseHasNothingToScan) {
  MessageTestBbs t;
  for (const char* name : kAllFiles) t.write(name, "");
  twitCommand("/FBOB");
  cleanMsgCommand("");
  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning + "\r\n" + kCleanHeading);
  for (const char* name : kAllFiles) EXPECT_EQ(t.read(name), "") << name;
}

TEST(MessageBaseRobustness, NoBaseAtAllIsScannedAsEmptyAndNotCreated) {
  MessageTestBbs t;
  twitCommand("/FBOB");
  cleanMsgCommand("");
  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning + "\r\n" + kCleanHeading);
  for (const char* name : kAllFiles) EXPECT_FALSE(hostFileExists(t.file(name))) << name;
}

TEST(MessageBaseRobustness, AnIncompleteBaseEndsTwitThroughTheErrorTrap) {
  for (const char* missing : kAllFiles) {
    SCOPED_TRACE(missing);
    MessageTestBbs t;
    twoMessages().writeTo(t.bbs.msgBaseDir());
    removeHostTree(t.file(missing));
    std::string before = t.allFiles();
    EXPECT_THROW(dispatchCommand("TWIT /FBOB"), ProgramExit);
    EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning +
                                   "Error 53 occurred in module MESSAGES.  See manual for details.\r\n");
    EXPECT_EQ(t.allFiles(), before);
  }
}

TEST(MessageBaseRobustness, CleanMsgNeedsOnlyTheHeaders) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  for (const char* name : {kHostInfoFile, kHostIndexFile, kHostTextFile, kHostAddresseeFile})
    removeHostTree(t.file(name));
  cleanMsgCommand("");
  MessageBaseBuilder expected = twoMessages();
  expected.header(0).subject = "One";
  expected.header(1).subject = "Two";
  EXPECT_EQ(t.read(kHostHeaderFile), expected.headerBytes());
  for (const char* name : {kHostInfoFile, kHostIndexFile, kHostTextFile, kHostAddresseeFile})
    EXPECT_FALSE(hostFileExists(t.file(name))) << name;
}

TEST(MessageBaseRobustness, AStartBlockPastTheEndOfTheTextsMatchesNoMsgId) {
  MessageTestBbs t;
  MessageBaseBuilder base = twoMessages();
  base.header(0).startBlock = 60000;
  base.writeTo(t.bbs.msgBaseDir());
  twitCommand("/I1:2/3");
  EXPECT_EQ(t.screen.text(), kTwitHeading + "MsgId: \r\n1:2/3\r\n\r\n" + kScanning +
                                 " 2  From: CAROL  Subj: RE: TWO\r\n\r\n");
  MessageBaseBuilder expected = twoMessages();
  expected.header(0).startBlock = 60000;
  expected.header(1).attributes |= 1;
  expected.indexEntry(1).number = -1;
  EXPECT_EQ(t.read(kHostHeaderFile), expected.headerBytes());
  EXPECT_EQ(t.read(kHostIndexFile), expected.indexBytes());
  EXPECT_EQ(t.read(kHostTextFile), base.textBytes());
}

// Record counts are rounded: a header more than half there is scanned (its
// missing bytes read as zeros) and written back whole when it changes; a
// shorter tail is never looked at.
TEST(MessageBaseRobustness, FilesOfOddLengthsAreReadByTheirRoundedCounts) {
  MessageTestBbs t;
  MessageBaseBuilder base = twoMessages();
  base.add({.board = 3, .fromName = "Bob", .subject = "Re: Three"});
  base.writeTo(t.bbs.msgBaseDir());
  std::string headers = base.headerBytes();
  t.write(kHostHeaderFile, headers.substr(0, 2 * 187 + 120));  // the third header cut inside its subject
  std::string text = t.read(kHostTextFile);

  twitCommand("/FBOB");

  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning +
                                 " 1  From: BOB  Subj: RE: ONE\r\n"
                                 " 3  From: BOB  Subj: " + std::string("RE: T\0\0\0\0", 9) + "\r\n\r\n");
  std::string third = headers.substr(2 * 187, 120) + std::string(67, '\0');
  third[24] |= 1;
  std::string first = headers.substr(0, 187);
  first[24] |= 1;
  EXPECT_EQ(t.read(kHostHeaderFile), first + headers.substr(187, 187) + third);
  EXPECT_EQ(t.read(kHostAddresseeFile), AddresseeIndexBuilder{"* Deleted *"}.bytes() + AddresseeIndexBuilder{"All"}.bytes() +
                                            AddresseeIndexBuilder{"* Deleted *"}.bytes());
  MessageInfoRecord info(t.read(kHostInfoFile));
  EXPECT_EQ(info.activeMessages(), 1);
  EXPECT_EQ(info.activeOnBoard(1), 0);
  EXPECT_EQ(info.activeOnBoard(2), 1);
  EXPECT_EQ(info.activeOnBoard(3), 0);
  EXPECT_EQ(t.read(kHostTextFile), text);

  t.screen.clear();
  t.write(kHostHeaderFile, headers.substr(0, 2 * 187 + 90));  // the third header less than half there
  cleanMsgCommand("");
  MessageBaseBuilder cleaned = twoMessages();
  cleaned.header(0).subject = "One";
  cleaned.header(1).subject = "Two";
  EXPECT_EQ(t.read(kHostHeaderFile), cleaned.headerBytes() + headers.substr(2 * 187, 90));
}

// A repair derives index, addressee and counter records only from headers it
// reads whole. Bytes at the end of MSGHDR.BBS that hold no header (0xFF
// padding, text) or a last header cut short that no torn append explains stop
// it before it writes anything: the command ends through the error trap and
// every file of the base, and the text POST was given, stay as they were.
TEST(MessageBaseRobustness, ARepairThatMeetsNoHeaderChangesNothing) {
  MessageBaseBuilder base = twoMessages();
  base.add({.board = 3, .fromName = "Bob", .subject = "Re: Three"});
  const std::string headers = base.headerBytes();
  struct Case {
    const char* tail;
    std::string headerBytes, addresseeBytes, infoBytes;
  };
  const Case cases[] = {
      {"654 bytes of 0xFF", headers + std::string(654, '\xFF'), base.addresseeBytes(), base.infoBytes()},
      {"one record of 0xFF", headers + std::string(187, '\xFF'), base.addresseeBytes(), base.infoBytes()},
      {"text written over the end", headers + std::string(200, 'x'), base.addresseeBytes(), base.infoBytes()},
      {"0xFF in place of the third header, its records whole", headers.substr(0, 2 * 187) +
           std::string(187, '\xFF'), base.addresseeBytes(), base.infoBytes()},
      {"0xFF in place of the second header, the last addressee record missing",
       headers.substr(0, 187) + std::string(187, '\xFF') + headers.substr(2 * 187), base.addresseeBytes().substr(0, 72),
       base.infoBytes()},
      {"a counted header cut short", headers.substr(0, 2 * 187 + 120), base.addresseeBytes().substr(0, 72),
       base.infoBytes()},
      {"a header cut short behind counters cut short", headers.substr(0, 2 * 187 + 120),
       base.addresseeBytes().substr(0, 36), base.infoBytes().substr(0, 10)},
  };
  const std::string error = "Error 63 occurred in module MESSAGES.  See manual for details.\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    MessageTestBbs t;
    base.writeTo(t.bbs.msgBaseDir());
    t.write(kHostHeaderFile, c.headerBytes);
    t.write(kHostAddresseeFile, c.addresseeBytes);
    t.write(kHostInfoFile, c.infoBytes);
    const std::string before = t.allFiles();
    const std::string note = t.bbs.tempDir() + "NOTE.TXT";
    writeHostFile(note, "Hello\r\n");
    EXPECT_THROW(dispatchCommand("POST 1 " + note + " All Sysop Hello /D"), ProgramExit);
    EXPECT_EQ(t.screen.text(), "Post Message\r\n" + std::string(12, '\xC4') + "\r\nPosting " + note +
                                   " to board 1\r\n\r\n" + error);
    EXPECT_EQ(t.allFiles(), before);
    EXPECT_EQ(readHostFile(note), "Hello\r\n");
    t.screen.clear();
    EXPECT_THROW(dispatchCommand("TWIT /FBOB"), ProgramExit);
    EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning + error);
    EXPECT_EQ(t.allFiles(), before);
    EXPECT_FALSE(hostFileExists(t.bbs.msgBaseDir() + kChangesFile));
  }
}

// The marks go out after the write-ahead copy, in one write a file (neighbours
// joined, short gaps bridged), then the counters; no copy is left.
TEST(MessageBaseRobustness, TwitWritesItsMarksAfterTheirCopyInOneWriteAFile) {
  for (const char* arguments : {"/FCAROL", "/I1:2/3"}) {
    SCOPED_TRACE(arguments);
    MessageTestBbs t;
    twoMessages().writeTo(t.bbs.msgBaseDir());
    twitCommand(arguments);
    EXPECT_EQ(t.fake.count(fault_op::kWrite), 5);
    EXPECT_FALSE(hostFileExists(t.bbs.msgBaseDir() + kChangesFile));
  }
}

// Bob's messages: the first two headers of the first read and the first of
// the second read.
constexpr std::size_t kSecondRead = kHeadersPerRead;
const std::vector<std::size_t> kFirstReadMarks = {0, 1};
const std::vector<std::size_t> kSecondReadMarks = {kSecondRead};

MessageBaseBuilder twoReadsOfHeaders(const std::vector<std::size_t>& deleted = {}) {
  MessageBaseBuilder base;
  for (std::size_t i = 0; i < kSecondRead + 2; ++i) {
    bool bob = i == 0 || i == 1 || i == kSecondRead;
    bool isDeleted = std::find(deleted.begin(), deleted.end(), i) != deleted.end();
    base.add({.board = static_cast<int>(i % 3) + 1, .fromName = bob ? "Bob" : "Carol", .deleted = isDeleted});
  }
  return base;
}

// The marks of every read are made in one step after the scan, through the
// base's write-ahead copy. A write or flush failing before the copy is whole
// changes nothing and lists nothing; one failing after it ends TWIT with every
// mark listed, and the next command that takes the base's lock completes all
// of them (and says so) before its own work.
TEST(MessageBaseRobustness, AFailingWriteEndsTwitWithAllItsMarksOrNone) {
  int operations = 0;
  {
    MessageTestBbs t;
    twoReadsOfHeaders().writeTo(t.bbs.msgBaseDir());
    twitCommand("/FBOB");
    operations = t.fake.count(fault_op::kWrite | fault_op::kSync);
    // The copy (a write, its flush and its directory's); the headers and the
    // addressees (two writes, one a read, and a flush each); the index and
    // the counters (a write and a flush each); the removal's directory flush.
    EXPECT_EQ(operations, 14);
  }
  const std::string lines = " 1  From: BOB  Subj: HELLO\r\n 2  From: BOB  Subj: HELLO\r\n 701  From: BOB  Subj: HELLO\r\n";
  std::vector<std::size_t> all = kFirstReadMarks;
  all.insert(all.end(), kSecondReadMarks.begin(), kSecondReadMarks.end());
  for (int n = 1; n <= operations; ++n) {
    SCOPED_TRACE(n);
    MessageTestBbs t;
    twoReadsOfHeaders().writeTo(t.bbs.msgBaseDir());
    const std::string before = t.allFiles();
    t.fake.failAt(fault_op::kWrite | fault_op::kSync, n, 61);
    EXPECT_THROW(dispatchCommand("TWIT /FBOB"), ProgramExit);
    const bool recorded = n > 3;  // the copy written and flushed, and its directory
    EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning + (recorded ? lines : "") +
                                   "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
    if (!recorded) {
      EXPECT_EQ(t.allFiles(), before);
    }
    t.fake.reset();
    t.screen.clear();
    twitCommand("/FNOBODY");
    const bool copyLeft = n < operations;  // all but a failed flush of the directory after the removal
    EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nNOBODY\r\n\r\n" + kScanning +
                                   (recorded && copyLeft ? "An interrupted change of the message base was completed.\r\n" : "") +
                                   "\r\n");
    t.expectBase(twoReadsOfHeaders(recorded ? all : std::vector<std::size_t>{}));
    EXPECT_FALSE(hostFileExists(t.bbs.msgBaseDir() + kChangesFile));
  }
}

// A read that fails during the scan (here the second window of text blocks,
// at message 513) ends TWIT through the error trap before any mark is made.
TEST(MessageBaseRobustness, AFailingReadEndsTwitBeforeAnyMarkIsMade) {
  MessageBaseBuilder base;
  for (int i = 0; i < 600; ++i) base.add({.msgId = i == 0 || i == 1 || i == 550 ? "1:1/1 abcd" : "2:2/2 ef01"});
  MessageTestBbs t;
  base.writeTo(t.bbs.msgBaseDir());
  // Counters, headers, the first text window, the index, the addressees, then the second text window.
  t.fake.failAt(fault_op::kRead, 6, 57);
  EXPECT_THROW(dispatchCommand("TWIT /I1:1/1"), ProgramExit);
  EXPECT_EQ(t.screen.text(), kTwitHeading + "MsgId: \r\n1:1/1\r\n\r\n" + kScanning +
                                 "Error 57 occurred in module MESSAGES.  See manual for details.\r\n");
  t.expectBase(base);
}

// The counters, the last write of the step, fail: the mark is listed, and the
// next command (here CLEANMSG) completes the step first.
TEST(MessageBaseRobustness, AFailedCounterWriteIsCompletedByTheNextCommand) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  t.fake.failAt(fault_op::kWrite, 5, 61);  // the copy, header, addressee, index, then the counters
  EXPECT_THROW(dispatchCommand("TWIT /FCAROL"), ProgramExit);
  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nCAROL\r\n\r\n" + kScanning +
                                 " 2  From: CAROL  Subj: RE: TWO\r\n"
                                 "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
  EXPECT_EQ(t.read(kHostInfoFile), twoMessages().infoBytes());
  t.fake.reset();
  t.screen.clear();
  cleanMsgCommand("");
  EXPECT_EQ(t.screen.text(), kCleanHeading + "An interrupted change of the message base was completed.\r\n");
  MessageBaseBuilder expected;
  expected.add({.fromName = "Bob", .subject = "One", .msgId = "1:2/3 abcd"});
  expected.add({.board = 2, .fromName = "Carol", .subject = "Two", .msgId = "1:2/3 ef01", .deleted = true});
  t.expectBase(expected);
}

// CLEANMSG's subjects are written in one step after its copy: a failing
// write of the copy changes nothing; one after it is completed by the next run.
TEST(MessageBaseRobustness, AFailingWriteEndsCleanMsgWithAllItsSubjectsOrNone) {
  MessageBaseBuilder base;
  base.add({.subject = "Re: A"});
  base.add({.subject = "Re: B"});
  for (std::size_t i = 0; i <= kHeadersPerRead; ++i) base.add({.subject = "Plain"});  // too far apart for one write
  base.add({.subject = "Re: C"});
  MessageBaseBuilder cleaned = base;
  cleaned.header(0).subject = "A";
  cleaned.header(1).subject = "B";
  cleaned.header(kHeadersPerRead + 3).subject = "C";
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    MessageTestBbs t;
    base.writeTo(t.bbs.msgBaseDir());
    t.fake.failAt(fault_op::kWrite, n, 61);  // the copy, the first run (A, B), C
    EXPECT_THROW(dispatchCommand("CLEANMSG"), ProgramExit);
    EXPECT_EQ(t.screen.text(), kCleanHeading + "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
    if (n == 1) t.expectBase(base);
    t.fake.reset();
    t.screen.clear();
    cleanMsgCommand("");
    EXPECT_EQ(t.screen.text(), kCleanHeading + (n > 1 ? "An interrupted change of the message base was completed.\r\n" : ""));
    t.expectBase(cleaned);
  }
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

using namespace fixture;

// What a TWIT stopped half way leaves: headers marked deleted whose index
// entry (and so addressee record) was not marked, and counters that still
// count them. The next scan completes them without listing them again, and
// leaves the counters as the headers give them.
TEST(MessageBaseRobustness, TwitCompletesTheMarksAndCountersAStoppedRunLeft) {
  MessageTestBbs t;
  MessageBaseBuilder complete;
  for (int i = 0; i < 6; ++i)
    complete.add({.board = i % 2 + 1, .toName = "Reader" + std::to_string(i), .deleted = i == 1 || i == 4});
  MessageBaseBuilder stopped;
  for (int i = 0; i < 6; ++i) stopped.add({.board = i % 2 + 1, .toName = "Reader" + std::to_string(i)});
  stopped.header(1).attributes |= 1;
  stopped.header(4).attributes |= 1;
  stopped.writeTo(t.bbs.msgBaseDir());
  t.write(kHostInfoFile, MessageBaseBuilder().add({}).add({}).add({}).add({}).add({}).add({}).infoBytes());
  twitCommand("/FNOBODY");
  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nNOBODY\r\n\r\n" + kScanning + "\r\n");
  t.expectBase(complete);
}

}  // namespace
}  // namespace kt
