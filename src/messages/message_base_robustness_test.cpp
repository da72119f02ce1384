// Damaged and unusual message bases: every command ends either as on a sound
// base or through the error trap, and never changes a file it does not mean to.
#include <gtest/gtest.h>

#include "app/dispatcher.h"
#include "bbsfiles/message_files.h"
#include "common/program_exit.h"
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
// shorter tail is never looked at. Short companion files grow to take the
// records the marks need.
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
  EXPECT_EQ(t.read(kHostAddresseeFile), AddresseeIndexBuilder{"* Deleted *"}.bytes() + std::string(36, '\0') +
                                            AddresseeIndexBuilder{"* Deleted *"}.bytes());
  MessageInfoRecord info(t.read(kHostInfoFile));
  EXPECT_EQ(t.read(kHostInfoFile).size(), 406u);
  EXPECT_EQ(info.activeMessages(), 1);  // 3 - 2: the part that was there
  EXPECT_EQ(info.activeOnBoard(1), 0);
  EXPECT_EQ(info.activeOnBoard(2), 1);
  EXPECT_EQ(info.activeOnBoard(3), 0);  // cut off with the file's tail: stays at 0
  EXPECT_EQ(t.read(kHostTextFile), text);

  t.screen.clear();
  t.write(kHostHeaderFile, headers.substr(0, 2 * 187 + 90));  // the third header less than half there
  cleanMsgCommand("");
  MessageBaseBuilder cleaned = twoMessages();
  cleaned.header(0).subject = "One";
  cleaned.header(1).subject = "Two";
  EXPECT_EQ(t.read(kHostHeaderFile), cleaned.headerBytes() + headers.substr(2 * 187, 90));
}

TEST(MessageBaseRobustness, TwitWritesOnlyTheFourRecordsOfEachMark) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  twitCommand("/FCAROL");
  EXPECT_EQ(t.fake.count(fault_op::kWrite), 4);
}

TEST(MessageBaseRobustness, AFailingWriteEndsTwitWithTheMarksDoneSoFar) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  t.fake.failAt(fault_op::kWrite, 4, 61);  // the first write of the second mark
  EXPECT_THROW(dispatchCommand("TWIT /I1:2/3"), ProgramExit);
  EXPECT_TRUE(t.screen.text().ends_with(" 1  From: BOB  Subj: RE: ONE\r\n"
                                        "Error 61 occurred in module MESSAGES.  See manual for details.\r\n"));
  MessageBaseBuilder expected;
  expected.add({.fromName = "Bob", .subject = "Re: One", .msgId = "1:2/3 abcd", .deleted = true});
  expected.add({.board = 2, .fromName = "Carol", .subject = "Re: Two", .msgId = "1:2/3 ef01"});
  t.expectBase(expected);
}

TEST(MessageBaseRobustness, AFailedCounterWriteStillShowsTheMarkAndTriesTheCountersAgain) {
  MessageTestBbs t;
  twoMessages().writeTo(t.bbs.msgBaseDir());
  t.fake.failAt(fault_op::kWrite, 4, 61);  // header, index, addressee, then the counters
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
  for (int i = 0; i < 17; ++i) base.add({.subject = "Plain"});  // too far apart for one write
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
