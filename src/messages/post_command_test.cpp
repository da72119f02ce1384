/*
 * Runs POST against a message base on disk and checks the three things it can change: the screen
 * text, the base's files and the text file it posts. SetUp writes `base` to disk, so the builder
 * and the files start out the same; a test posts, adds the message it expects to `base`, and
 * expectBase compares the two. Tests that post several times for separate cases build a new
 * MessageTestBbs for each, so that every expected base holds a single message.
 */
#include <gtest/gtest.h>

#include "common/help.h"
#include "bbsfiles/message_files.h"
#include "messages/earlier_post.h"
#include "messages/message_commands.h"
#include "messages/post_message.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

// The rule under the title has as many \xC4 characters as "Post Message" has letters and blank,
// 12.
const std::string kHeading = "Post Message\r\n" + std::string(12, '\xC4') + "\r\n";
// The version is spelled out here while POST takes it from kVersionText, so both must change
// together. The escape ends after 01 because "P" is not a hex digit.
const std::string kPid = "\x01PID: KTool v0.44 \r";

// The message POST writes on 21 Dec 1993 at 16:05.
MessageSpec posted(int board, std::string to, std::string from, std::string subject, std::string fileText,
                   bool isPrivate = false) {
  // Names, subject and text are given as they must be stored, already cut and with their line ends
  // converted; only the control line is put in front here.
  return {.board = board,
          .toName = std::move(to),
          .fromName = std::move(from),
          .subject = std::move(subject),
          .text = kPid + fileText,
          .zone = 0,
          .net = 0,
          .node = 0,
          .attributes = 0x60,
          .isPrivate = isPrivate,
          .postDate = "12-21-93",
          .postTime = "16:05"};
}

class Post : public ::testing::Test {
 protected:
  void SetUp() override {
    // A message already in the base makes a post append rather than start a base. Its header fills
    // the first 187 bytes of the header file, so tests read the posted header from byte 187 on.
    base.add({.board = 4, .fromName = "Alice", .subject = "Earlier"});
    base.writeTo(t.bbs.msgBaseDir());
    note = t.bbs.tempDir() + "NOTE.TXT";
    writeHostFile(note, "Line one\r\nLine two\r\n");
  }
  MessageTestBbs t;
  MessageBaseBuilder base;
  std::string note;
};

TEST_F(Post, PostsTheFileBehindItsControlLine) {
  // There is no sixth word, so the message is public and the file must still be there afterwards.
  postCommand("7 " + note + " John_Smith Harold_Finch Weekly_news");
  EXPECT_EQ(t.screen.text(), kHeading + "Posting " + note + " to board 7\r\n\r\n");
  base.add(posted(7, "John Smith", "Harold Finch", "Weekly news", "Line one\r\nLine two\r\n"));
  t.expectBase(base);
  EXPECT_TRUE(hostFileExists(note));
}

TEST_F(Post, CutsNamesTo35AndTheSubjectTo72Characters) {
  // Both lengths lie above their limits, 40 against 35 and 80 against 72, so the stored fields
  // show the cut.
  std::string longName(40, 'n');
  std::string longSubject(80, 's');
  postCommand("1 " + note + " " + longName + " " + longName + " " + longSubject);
  base.add(posted(1, std::string(35, 'n'), std::string(35, 'n'), std::string(72, 's'), "Line one\r\nLine two\r\n"));
  t.expectBase(base);
}

TEST_F(Post, OptionsAreReadFromTheSixthWordOnly) {
  struct Case {
    std::string options;
    bool isPrivate;
    bool deleted;
  };
  // Options are found anywhere in the word and in capitals only: "x/Px" makes the message private,
  // "/d/p" does nothing. In "- /D/P" the sixth word is "-", and the seventh is not looked at.
  for (const Case& c : {Case{"/P", true, false}, Case{"/D", false, true}, Case{"/D/P", true, true},
                        Case{"/d/p", false, false}, Case{"x/Px", true, false}, Case{"- /D/P", false, false}}) {
    SCOPED_TRACE(c.options);
    MessageTestBbs bbs;
    std::string file = bbs.bbs.tempDir() + "OPT.TXT";
    writeHostFile(file, "x");
    postCommand("2 " + file + " All Sysop Options " + c.options);
    MessageBaseBuilder expected;
    expected.lowest = 0;  // a new base: the lowest number is never set
    expected.add(posted(2, "All", "Sysop", "Options", "x", c.isPrivate));
    bbs.expectBase(expected);
    EXPECT_EQ(hostFileExists(file), !c.deleted);
  }
}

// Message readers and the BBS end lines at CR: a lone LF (a text made on
// Linux) is stored as CR, CR LF and CR as they are, from a file and from a
// text a command hands over in memory alike.
TEST_F(Post, StoresALoneLineFeedAsCr) {
  struct Case {
    std::string fileText;
    std::string stored;
  };
  // The fourth text ends in CR LF LF: the first LF follows a CR and stays, the second follows an
  // LF and becomes CR.
  for (const Case& c : {Case{"Line one\nLine two\n", "Line one\rLine two\r"},
                        Case{"\nAfter an empty line\n\n", "\rAfter an empty line\r\r"},
                        Case{"DOS\r\nMac\rLinux\nlast", "DOS\r\nMac\rLinux\rlast"},
                        Case{"Blank\r\n\r\nCR then LF LF\r\n\n", "Blank\r\n\r\nCR then LF LF\r\n\r"},
                        Case{"Line one\r\nLine two\r\n", "Line one\r\nLine two\r\n"}}) {
    SCOPED_TRACE(c.fileText);
    for (bool inMemory : {false, true}) {
      MessageTestBbs bbs;
      const std::string file = bbs.bbs.tempDir() + "UNIX.TXT";
      PostRequest request{.boardText = "5", .filePath = file, .toName = "All", .fromName = "Sysop", .subject = "Ends"};
      // For a text in memory the file is never created, so the post can succeed only if POST takes
      // the text from the request and does not look for the file.
      if (inMemory)
        request.text = c.fileText;
      else
        writeHostFile(file, c.fileText);
      postMessage(request);
      MessageBaseBuilder expected;
      expected.lowest = 0;
      expected.add(posted(5, "All", "Sysop", "Ends", c.stored));
      bbs.expectBase(expected);
      // A command posting exactly once finds its post by the text it handed over.
      EXPECT_TRUE(baseHoldsPost(0, request, c.fileText));
      // A text one character longer than the posted one must not be found: agreeing on the
      // beginning is not enough.
      EXPECT_FALSE(baseHoldsPost(0, request, c.fileText + "x"));
    }
  }
}

TEST_F(Post, AnEmptyFileGivesAMessageOfTheControlLineOnly) {
  writeHostFile(note, "");
  postCommand("1 " + note + " All Sysop Empty");
  base.add(posted(1, "All", "Sysop", "Empty", ""));
  t.expectBase(base);
  // The control line alone is 19 bytes, which still takes up one block.
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(187)).blockCount(), 1);
}

TEST_F(Post, AFileOf32699BytesIsPostedAndOneOf32700IsRefused) {
  writeHostFile(note, std::string(32699, 'b'));
  postCommand("1 " + note + " All Sysop Big");
  // The 32699 bytes and the 19 of the control line make 32718. At 255 text bytes a block that is
  // 128 full blocks (32640 bytes) and a 129th holding the last 78.
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(187)).blockCount(), 129);

  // Taken after the first post, so the comparison below covers just what the refused one did.
  std::string before = t.allFiles();
  writeHostFile(note, std::string(32700, 'b'));
  t.screen.clear();
  // With "/D" given, the file must survive all the same: a refused text is in no base, and
  // deleting it would lose it.
  postCommand("1 " + note + " All Sysop Bigger /D");
  EXPECT_EQ(t.screen.text(), kHeading + "Posting " + note + " to board 1\r\n\r\nText file too big!\r\n\r\n");
  EXPECT_EQ(t.allFiles(), before);
  EXPECT_TRUE(hostFileExists(note));
}

TEST_F(Post, RefusalsLeaveTheBaseUntouched) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  std::string missing = t.bbs.tempDir() + "NONE.TXT";
  std::string pattern = t.bbs.tempDir() + "*.TXT";
  // "0.5" is refused because the range is checked before rounding. The last case has no second
  // word, so the path is empty and the message names nothing before its full stop.
  for (const Case& c : {Case{"0 " + note, "Invalid board number.\r\n\r\n"},
                        Case{"201 " + note, "Invalid board number.\r\n\r\n"},
                        Case{"abc " + note, "Invalid board number.\r\n\r\n"},
                        Case{"0.5 " + note, "Invalid board number.\r\n\r\n"},
                        Case{"5 " + missing + " All", "Can't find " + missing + ".\r\n\r\n"},
                        Case{"5 " + pattern + " All", "Can't find " + pattern + ".\r\n\r\n"},
                        Case{"5", "Can't find .\r\n\r\n"}}) {
    SCOPED_TRACE(c.arguments);
    // The cases share one BBS, since a refusal that works leaves nothing behind for the next case.
    std::string before = t.allFiles();
    t.screen.clear();
    postCommand(c.arguments);
    EXPECT_EQ(t.screen.text(), kHeading + c.message);
    EXPECT_EQ(t.allFiles(), before);
  }
}

TEST_F(Post, TheBoardIsRoundedToAWholeNumber) {
  // 1.6 passes the check for 1 to 200 and is then rounded to board 2, while the screen shows the
  // board as typed.
  postCommand("1.6 " + note + " All Sysop Rounded");
  EXPECT_EQ(t.screen.text(), kHeading + "Posting " + note + " to board 1.6\r\n\r\n");
  EXPECT_EQ(MessageHeaderRecord(t.read(kHostHeaderFile).substr(187)).board(), 2);
}

TEST_F(Post, ShowsItsHelpForNoArgumentsOrAQuestionMark) {
  std::string help;
  {
    // The inner scope ends this capture before the cases run, because their output is read from
    // t.screen.
    ScreenCapture capture;
    showHelp("post");
    help = capture.text();
  }
  // A "?" anywhere in the text asks for help, even where a file name would stand; nothing is
  // looked up or posted.
  for (std::string arguments : {"", "1 ? All"}) {
    t.screen.clear();
    postCommand(arguments);
    EXPECT_EQ(t.screen.text(), kHeading + help);
  }
}

// Publishing commands hand their argument text straight to POST: a ">" in a
// name is part of the name.
TEST_F(Post, CallersPostThroughTheArgumentText) {
  std::string arguments = postArgumentText("9", note, "Joe > Friends", "Harold Finch", "Carrier Lost");
  // The options were left to their default, "/D/P", so the message below is private and the file
  // is gone at the end.
  EXPECT_EQ(arguments, "9 " + note + " Joe_>_Friends Harold_Finch Carrier_Lost /D/P");
  postMessage(arguments);
  base.add(posted(9, "Joe > Friends", "Harold Finch", "Carrier Lost", "Line one\r\nLine two\r\n", true));
  t.expectBase(base);
  EXPECT_FALSE(hostFileExists(note));
}

TEST_F(Post, AnEmptyNameKeepsTheOptionsInTheirPlace) {
  std::string arguments = postArgumentText("9", note, "All", "", "New Files");
  // Without the "_", New_Files would become the sender and "/D/P" the subject, leaving a public
  // message and an undeleted file.
  EXPECT_EQ(arguments, "9 " + note + " All _ New_Files /D/P");
  postMessage(arguments);
  // The sender comes back as one blank, not as an empty name, since "_" is read as a blank.
  base.add(posted(9, "All", " ", "New Files", "Line one\r\nLine two\r\n", true));
  t.expectBase(base);
  EXPECT_FALSE(hostFileExists(note));
}

TEST_F(Post, ARequestInWordsMayHoldBlanksInItsPath) {
  std::string spaced = t.bbs.tempDir() + "MY NOTE.TXT";
  writeHostFile(spaced, "x");
  // A request built directly is never split into words, so the blank in the path does no harm; in
  // an argument text "NOTE.TXT" would become the addressee.
  postMessage(PostRequest{.boardText = "3", .filePath = spaced, .toName = "All", .fromName = "Sysop",
                          .subject = "Spaced", .deleteAfter = true});
  EXPECT_EQ(t.screen.text(), kHeading + "Posting " + spaced + " to board 3\r\n\r\n");
  base.add(posted(3, "All", "Sysop", "Spaced", "x"));
  t.expectBase(base);
  EXPECT_FALSE(hostFileExists(spaced));
}

TEST_F(Post, FailuresAreReportedAsTheMessagesModule) {
  // The request itself is valid, so the failure comes from the base with one of its files gone.
  // The error must reach the caller naming MESSAGES, which asMessagesModule fills in when an error
  // has no module.
  removeHostTree(t.file(kHostAddresseeFile));
  try {
    postMessage("1 " + note + " All Sysop Broken");
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 53);
    EXPECT_EQ(error.module(), "MESSAGES");
  }
}

}  // namespace
}  // namespace kt
