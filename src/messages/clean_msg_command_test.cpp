/*
 * Runs cleanMsgCommand on small message bases and checks the screen text, the files and the number
 * of writes. The bases come from a list of subjects, and the expected headers from the same
 * builder with the subjects changed by hand. A second run and the help request must both leave the
 * files as they are.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/help.h"
#include "messages/message_commands.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

// The rule under the heading is as long as the title, 21 characters.
const std::string kHeading = "Clean Message Headers\r\n" + std::string(21, '\xC4') + "\r\n";

// Each text repeats its subject, reply marks included, so a command that touched message texts
// would be noticed.
MessageBaseBuilder baseWithSubjects(std::initializer_list<const char*> subjects) {
  MessageBaseBuilder base;
  for (const char* subject : subjects) base.add({.subject = subject, .text = std::string("About ") + subject + "\r"});
  return base;
}

TEST(CleanMsg, CutsReplyMarksAndRewritesOnlyTheChangedHeaders) {
  MessageTestBbs t;
  // "Time: 10:00" has colons but no mark and must stay, while "SCORE: 3" holds one inside a word.
  MessageBaseBuilder base = baseWithSubjects({"Re: Re: Meeting", "Hello", "SCORE: 3", "Time: 10:00", "RE:News"});
  base.header(1).subject = "Hello";
  base.writeTo(t.bbs.msgBaseDir());
  // Bytes this system does not use survive the rewrite.
  std::string headers = t.read(kHostHeaderFile);
  // Both bytes lie in headers whose subjects change, the first and the fifth, where rewriting the
  // whole record from its known fields could lose them.
  headers[2] = 'k';
  headers[4 * 187 + 12] = 'k';
  t.write(kHostHeaderFile, headers);
  std::map<std::string, std::string> others;
  for (const char* other : {kHostInfoFile, kHostIndexFile, kHostTextFile, kHostAddresseeFile})
    others[other] = t.read(other);

  cleanMsgCommand("");

  EXPECT_EQ(t.screen.text(), kHeading);
  MessageBaseBuilder expected = base;
  expected.header(0).subject = "Meeting";
  // Cutting "RE:" and the blank after it from "SCORE: 3" joins "SCO" and "3".
  expected.header(2).subject = "SCO3";
  expected.header(4).subject = "News";
  std::string expectedHeaders = expected.headerBytes();
  expectedHeaders[2] = 'k';
  expectedHeaders[4 * 187 + 12] = 'k';
  EXPECT_EQ(t.read(kHostHeaderFile), expectedHeaders);
  // The write-ahead copy, then the nearby changes in one write; no copy is left.
  EXPECT_EQ(t.fake.count(fault_op::kWrite), 2);
  EXPECT_FALSE(hostFileExists(t.bbs.msgBaseDir() + ".msghdr.bbs.changes"));
  for (const char* other : {kHostInfoFile, kHostIndexFile, kHostTextFile, kHostAddresseeFile})
    EXPECT_EQ(t.read(other), others[other]) << other;
}

TEST(CleanMsg, ASecondRunFindsNothingToDo) {
  MessageTestBbs t;
  baseWithSubjects({"Re: Meeting", "Re: Re: Lunch"}).writeTo(t.bbs.msgBaseDir());
  cleanMsgCommand("");
  std::string once = t.allFiles();
  // Clears the write count of the first run, so the zero below is about the second run alone.
  t.fake.reset();
  cleanMsgCommand("");
  EXPECT_EQ(t.allFiles(), once);
  EXPECT_EQ(t.fake.count(fault_op::kWrite), 0);
}

TEST(CleanMsg, ShowsItsHelpForAQuestionMark) {
  MessageTestBbs t;
  baseWithSubjects({"Re: Meeting"}).writeTo(t.bbs.msgBaseDir());
  std::string before = t.allFiles();
  std::string help;
  {
    // The inner capture takes the help text away from t.screen and must end before the command
    // runs, so that t.screen holds the command's output only.
    ScreenCapture capture;
    showHelp("cleanmsg");
    help = capture.text();
  }
  cleanMsgCommand("?");
  EXPECT_EQ(t.screen.text(), kHeading + help);
  EXPECT_EQ(t.allFiles(), before);
}

}  // namespace
}  // namespace kt
