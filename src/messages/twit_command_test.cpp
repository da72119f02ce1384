/*
 * Runs twitCommand against a small message base and checks both the exact screen text and the
 * state of the files afterwards. The fixture writes the sample messages before each test, and the
 * test then passes one argument text. The expected base is built by the same function from the
 * same samples, with the positions that should have gone marked as deleted. Refusals and a filter
 * that matches nothing are checked against a snapshot of all files instead.
 */
#include <gtest/gtest.h>

#include "common/help.h"
#include "messages/message_commands.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = "TWIT\r\n\xC4\xC4\xC4\xC4\r\n";
const std::string kScanning = "Scanning MSGHDR.BBS ...\r\n\r\n";

// Position: sender, subject, origin, first text.
std::vector<MessageSpec> sampleMessages() {
  // Message 5 has a matching sender but is deleted from the start, so no listing may show it.
  // Message 7 has its MSGID line after 300 bytes, past the 255 text bytes a block can hold, so an
  // identification filter must miss it. The origins of 4 and 6 differ by one digit: 1:234/5 is
  // found in 1:234/56 too.
  return {
      {.board = 1, .fromName = "John Smith", .subject = "Hello"},
      {.board = 2, .fromName = "Smithers", .subject = "Re: Hello"},
      {.board = 1, .fromName = "Alice Smith", .subject = "Smith family news"},
      {.board = 3, .fromName = "Bob", .subject = "Echo", .msgId = "1:234/56 1a2b3c4d", .zone = 1, .net = 234, .node = 56},
      {.board = 1, .fromName = "John Smith", .subject = "Old", .deleted = true},
      {.board = 2, .fromName = "Dave", .subject = "Net", .zone = 1, .net = 234, .node = 5},
      {.board = 3, .fromName = "Eve", .subject = "Late id", .text = std::string(300, 'x') + "\x01MSGID: 1:234/56 1a2b\r"},
  };
}

// `deleted` holds positions counted from 1, as TWIT lists them: 3 marks messages[2]. A sample that
// is deleted already stays so without being named.
MessageBaseBuilder baseWith(const std::vector<MessageSpec>& messages, std::initializer_list<int> deleted = {}) {
  MessageBaseBuilder base;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    MessageSpec m = messages[i];
    for (int d : deleted)
      if (d == static_cast<int>(i) + 1) m.deleted = true;
    base.add(m);
  }
  return base;
}

class Twit : public ::testing::Test {
 protected:
  void SetUp() override { baseWith(sampleMessages()).writeTo(t.bbs.msgBaseDir()); }
  MessageTestBbs t;
};

TEST_F(Twit, AFromFilterDeletesEverySenderThatHoldsItsText) {
  twitCommand("/FSMITH");
  EXPECT_EQ(t.screen.text(), kHeading + "From: \r\nSMITH\r\n\r\n" + kScanning +
                                 " 1  From: JOHN SMITH  Subj: HELLO\r\n"
                                 " 2  From: SMITHERS  Subj: RE: HELLO\r\n"
                                 " 3  From: ALICE SMITH  Subj: SMITH FAMILY NEWS\r\n"
                                 "\r\n");
  t.expectBase(baseWith(sampleMessages(), {1, 2, 3}));
}

TEST_F(Twit, FiltersFromAFileInTheirListsAndEachMessageOnce) {
  std::string filterFile = t.bbs.tempDir() + "TWITS.TXT";
  // Four of these lines become filters. "/X junk" has an unknown kind, " /Fbob" starts with a
  // blank so that its kind reads " /", "text" has the kind "TE", and "/F" is too short to hold a
  // text. Bob's message still goes, through its identification and its origin, and is listed once.
  writeHostFile(filterFile, crlfLines({"/fsmith", "/SSMITH", "/X junk", " /Fbob", "text", "/O1:234/5", "/F",
                                       "/I1:234/56 1A2B"}));
  twitCommand("@" + filterFile);
  EXPECT_EQ(t.screen.text(), kHeading +
                                 "From: \r\nSMITH\r\n\r\n"
                                 "Subject: \r\nSMITH\r\n\r\n"
                                 "MsgId: \r\n1:234/56 1A2B\r\n\r\n"
                                 "Origin: \r\n1:234/5\r\n\r\n" +
                                 kScanning +
                                 " 1  From: JOHN SMITH  Subj: HELLO\r\n"
                                 " 2  From: SMITHERS  Subj: RE: HELLO\r\n"
                                 " 3  From: ALICE SMITH  Subj: SMITH FAMILY NEWS\r\n"
                                 " 4  From: BOB  Subj: ECHO\r\n"
                                 " 6  From: DAVE  Subj: NET\r\n"
                                 "\r\n");
  t.expectBase(baseWith(sampleMessages(), {1, 2, 3, 4, 6}));
  // The write-ahead copy, then one write a file and the counters: message 5
  // goes out between 4 and 6 as read. No copy is left.
  EXPECT_EQ(t.fake.count(fault_op::kWrite), 5);
  EXPECT_FALSE(hostFileExists(t.bbs.msgBaseDir() + ".msghdr.bbs.changes"));
}

// The identification is looked for in the first block only, after byte 1 and
// "MSGID: "; its letters in either case.
TEST_F(Twit, AMsgIdFilterLooksIntoTheFirstTextBlock) {
  // The filter has to match only the start of the identification: 1A2B is enough for 1a2b3c4d.
  twitCommand("/I1:234/56 1A2B");
  EXPECT_EQ(t.screen.text(), kHeading + "MsgId: \r\n1:234/56 1A2B\r\n\r\n" + kScanning +
                                 " 4  From: BOB  Subj: ECHO\r\n\r\n");
  t.expectBase(baseWith(sampleMessages(), {4}));
}

TEST_F(Twit, AnOriginFilterIsASubstringOfTheAddress) {
  twitCommand("/O1:234/5");
  EXPECT_EQ(t.screen.text(), kHeading + "Origin: \r\n1:234/5\r\n\r\n" + kScanning +
                                 " 4  From: BOB  Subj: ECHO\r\n"
                                 " 6  From: DAVE  Subj: NET\r\n\r\n");
  t.expectBase(baseWith(sampleMessages(), {4, 6}));
}

TEST_F(Twit, ASubjectFilterKeepsItsBlanks) {
  twitCommand("/SFAMILY NEWS");
  EXPECT_EQ(t.screen.text(), kHeading + "Subject: \r\nFAMILY NEWS\r\n\r\n" + kScanning +
                                 " 3  From: ALICE SMITH  Subj: SMITH FAMILY NEWS\r\n\r\n");
  t.expectBase(baseWith(sampleMessages(), {3}));
}

TEST_F(Twit, NothingMatchingChangesNothing) {
  std::string before = t.allFiles();
  twitCommand("/FNOBODY");
  EXPECT_EQ(t.screen.text(), kHeading + "From: \r\nNOBODY\r\n\r\n" + kScanning + "\r\n");
  EXPECT_EQ(t.allFiles(), before);
  // With no mark held there is no step to record, so not even the write-ahead copy may be written.
  EXPECT_EQ(t.fake.count(fault_op::kWrite), 0);
}

TEST_F(Twit, RefusalsChangeNothing) {
  std::string filterFile = t.bbs.tempDir() + "EMPTY.TXT";
  writeHostFile(filterFile, crlfLines({"/F", "just text"}));
  struct Case {
    std::string arguments;
    std::string message;
  };
  // In order: a filter without a text, an unknown kind, a file whose lines yield no filter, and a
  // file that does not exist. Each is refused before the filters are listed, so the heading and
  // the message are the whole screen.
  for (const Case& c : {Case{"/F", "Invalid parameters.\r\n\r\n"}, Case{"/XSMITH", "Invalid parameters.\r\n\r\n"},
                        Case{"@" + filterFile, "Invalid parameters.\r\n\r\n"},
                        Case{"@" + t.bbs.tempDir() + "NONE.TXT", "Can't find " + t.bbs.tempDir() + "NONE.TXT\r\n\r\n"}}) {
    SCOPED_TRACE(c.arguments);
    std::string before = t.allFiles();
    t.screen.clear();
    twitCommand(c.arguments);
    EXPECT_EQ(t.screen.text(), kHeading + c.message);
    EXPECT_EQ(t.allFiles(), before);
  }
}

TEST_F(Twit, ShowsItsHelpForNoArgumentsOrAQuestionMark) {
  std::string help;
  {
    // The capture has a scope of its own, so it is gone before twitCommand writes to the fixture's
    // screen.
    ScreenCapture capture;
    showHelp("twit");
    help = capture.text();
  }
  // "/F?" would pass as a From filter for "?"; the question mark is looked for first, so help
  // wins.
  for (std::string arguments : {"", "/F?"}) {
    t.screen.clear();
    twitCommand(arguments);
    EXPECT_EQ(t.screen.text(), kHeading + help);
  }
}

}  // namespace
}  // namespace kt
