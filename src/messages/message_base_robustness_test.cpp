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
// shorter tail is never looked at. Companion files short of records are
// completed from the headers before the scan, short counters are settled to
// what the headers hold after it.
TEST(MessageBaseRobustness, FilesOfOddLengthsAreReadByTheirRoundedCounts) {
  MessageTestBbs t;
  MessageBaseBuilder base = twoMessages();
  base.add({.board = 3, .fromName = "Bob", .subject = "Re: Three"});
  base.writeTo(t.bbs.msgBaseDir());
  std::string headers = base.headerBytes();
  t.write(kHostHeaderFile, headers.substr(0, 2 * 187 + 120));  // the third header cut inside its subject
  t.write(kHostAddresseeFile, base.addresseeBytes().substr(0, 36));
  t.write(kHostInfoFile, base.infoBytes().substr(0, 10));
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
  EXPECT_EQ(t.read(kHostInfoFile).size(), 406u);
  EXPECT_EQ(info.activeMessages(), 1);
  EXPECT_EQ(info.activeOnBoard(1), 0);
  EXPECT_EQ(info.activeOnBoard(2), 1);
  EXPECT_EQ(info.activeOnBoard(3), 0);  // cut off with the file's tail, counted from the headers again
  EXPECT_EQ(t.read(kHostTextFile), text);

  t.screen.clear();
  t.write(kHostHeaderFile, headers.substr(0, 2 * 187 + 90));  // the third header less than half there
  cleanMsgCommand("");
  MessageBaseBuilder cleaned = twoMessages();
  cleaned.header(0).subject = "One";
  cleaned.header(1).subject = "Two";
  EXPECT_EQ(t.read(kHostHeaderFile), cleaned.headerBytes() + headers.substr(2 * 187, 90));
}

// The records a read of headers marks go out in one write a file (neighbours
// joined, short gaps bridged), then the counters.
TEST(MessageBaseRobustness, TwitWritesTheMarksOfOneReadInOneWriteAFile) {
  for (const char* arguments : {"/FCAROL", "/I1:2/3"}) {
    SCOPED_TRACE(arguments);
    MessageTestBbs t;
    twoMessages().writeTo(t.bbs.msgBaseDir());
    twitCommand(arguments);
    EXPECT_EQ(t.fake.count(fault_op::kWrite), 4);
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

// The bytes `base` builds for the message base file `name`.
std::string builtFile(const MessageBaseBuilder& base, const std::string& name) {
  if (name == kHostInfoFile) return base.infoBytes();
  if (name == kHostIndexFile) return base.indexBytes();
  if (name == kHostHeaderFile) return base.headerBytes();
  if (name == kHostTextFile) return base.textBytes();
  return base.addresseeBytes();
}

// Each read's marks are written after it: headers, addressees, index,
// counters. A failing write ends the scan; the error path still writes the
// other files' records of that read (and tries the counters again), but no
// index entry whose addressee record could not be written; the marks of
// earlier reads are complete in every file.
TEST(MessageBaseRobustness, AFailingWriteEndsTwitWithTheMarksOfEarlierReadsComplete) {
  {
    MessageTestBbs t;
    twoReadsOfHeaders().writeTo(t.bbs.msgBaseDir());
    twitCommand("/FBOB");
    EXPECT_EQ(t.fake.count(fault_op::kWrite), 8);
  }
  const std::string firstLines = " 1  From: BOB  Subj: HELLO\r\n 2  From: BOB  Subj: HELLO\r\n";
  const std::string secondLines = " 701  From: BOB  Subj: HELLO\r\n";
  struct Case {
    int write;
    bool inSecondRead;
    std::vector<std::string> lacking;  // the files without the marks of the failing read
  };
  const std::vector<std::string> headersFailed = {kHostInfoFile, kHostIndexFile, kHostHeaderFile, kHostAddresseeFile};
  for (const Case& c : {Case{1, false, headersFailed}, Case{2, false, {kHostAddresseeFile, kHostIndexFile}},
                        Case{3, false, {kHostIndexFile}}, Case{4, false, {}}, Case{5, true, headersFailed},
                        Case{6, true, {kHostAddresseeFile, kHostIndexFile}}, Case{7, true, {kHostIndexFile}},
                        Case{8, true, {}}}) {
    SCOPED_TRACE(c.write);
    MessageTestBbs t;
    twoReadsOfHeaders().writeTo(t.bbs.msgBaseDir());
    t.fake.failAt(fault_op::kWrite, c.write, 61);
    EXPECT_THROW(dispatchCommand("TWIT /FBOB"), ProgramExit);
    // Marks whose headers could not be written are not made at all: no other
    // file gets them and no line claims them.
    bool headersFailed = c.lacking.size() == 4;
    std::string shown = c.inSecondRead ? firstLines + (headersFailed ? "" : secondLines)
                                       : (headersFailed ? "" : firstLines);
    EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nBOB\r\n\r\n" + kScanning + shown +
                                   "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
    std::vector<std::size_t> earlier = c.inSecondRead ? kFirstReadMarks : std::vector<std::size_t>{};
    std::vector<std::size_t> all = earlier;
    for (std::size_t i : c.inSecondRead ? kSecondReadMarks : kFirstReadMarks) all.push_back(i);
    for (const char* name : kAllFiles) {
      SCOPED_TRACE(name);
      bool lacks = std::find(c.lacking.begin(), c.lacking.end(), name) != c.lacking.end();
      EXPECT_EQ(t.read(name), builtFile(twoReadsOfHeaders(lacks ? earlier : all), name));
    }
  }
}

// A read that fails in the middle of a read of headers (here the second
// window of text blocks, at message 513) ends the scan through the error trap;
// the marks made before it in that read are completed and listed, the later
// match is not made.
TEST(MessageBaseRobustness, AFailingReadEndsTwitWithTheMarksMadeBeforeItComplete) {
  auto base = [](bool withMarks) {
    MessageBaseBuilder b;
    for (int i = 0; i < 600; ++i) {
      bool twit = i == 0 || i == 1 || i == 550;
      b.add({.msgId = twit ? "1:1/1 abcd" : "2:2/2 ef01", .deleted = withMarks && (i == 0 || i == 1)});
    }
    return b;
  };
  MessageTestBbs t;
  base(false).writeTo(t.bbs.msgBaseDir());
  // Counters, headers, the first text window, the index, the addressees, then the second text window.
  t.fake.failAt(fault_op::kRead, 6, 57);
  EXPECT_THROW(dispatchCommand("TWIT /I1:1/1"), ProgramExit);
  EXPECT_EQ(t.screen.text(), kTwitHeading + "MsgId: \r\n1:1/1\r\n\r\n" + kScanning +
                                 " 1  From: SYSOP  Subj: HELLO\r\n 2  From: SYSOP  Subj: HELLO\r\n"
                                 "Error 57 occurred in module MESSAGES.  See manual for details.\r\n");
  t.expectBase(base(true));
}

TEST(MessageBaseRobustness, AFailedCounterWriteStillShowsTheMarkAndTriesTheCountersAgain) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  t.fake.failAt(fault_op::kWrite, 4, 61);  // header, addressee, index, then the counters
  EXPECT_THROW(dispatchCommand("TWIT /FCAROL"), ProgramExit);
  EXPECT_EQ(t.screen.text(), kTwitHeading + "From: \r\nCAROL\r\n\r\n" + kScanning +
                                 " 2  From: CAROL  Subj: RE: TWO\r\n"
                                 "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
  MessageBaseBuilder expected;
  expected.add({.fromName = "Bob", .subject = "Re: One", .msgId = "1:2/3 abcd"});
  expected.add({.board = 2, .fromName = "Carol", .subject = "Re: Two", .msgId = "1:2/3 ef01", .deleted = true});
  t.expectBase(expected);
}

TEST(MessageBaseRobustness, AFailingWriteEndsCleanMsgWithTheHeadersWrittenSoFar) {
  MessageTestBbs t;
  MessageBaseBuilder base;
  base.add({.subject = "Re: A"});
  base.add({.subject = "Re: B"});
  for (int i = 0; i <= kMaxBridgedHeaders; ++i) base.add({.subject = "Plain"});  // too far apart for one write
  base.add({.subject = "Re: C"});
  base.writeTo(t.bbs.msgBaseDir());
  t.fake.failAt(fault_op::kWrite, 2, 61);  // the first run (A, B) is written, C fails
  EXPECT_THROW(dispatchCommand("CLEANMSG"), ProgramExit);
  EXPECT_EQ(t.screen.text(), kCleanHeading + "Error 61 occurred in module MESSAGES.  See manual for details.\r\n");
  MessageBaseBuilder expected = base;
  expected.header(0).subject = "A";
  expected.header(1).subject = "B";
  t.expectBase(expected);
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
