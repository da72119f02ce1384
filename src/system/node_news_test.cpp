/*
 * Runs NODENEWS on small nodelists and checks the screen, the message base files and the temporary
 * directory. run() clears the screen and returns what one command wrote; posted() builds the
 * message base that should result, and messageFile() reads the real one for comparison. Between
 * them they follow the news from its lines in the nodelist through nodenews.txt to the posted
 * message, and check that the text file is gone afterwards.
 */
#include <gtest/gtest.h>

#include "common/text.h"
#include "support/message_builders.h"
#include "support/nodelist_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::NodelistTestBbs;

// A nodelist's extension is the day of the year: 351 is December 17 in 1993, the Friday before the
// posting date of December 21.
const std::string kNodelistPath = "C:\\NODELIST\\NODELIST.351";

class NodeNewsTest : public ::testing::Test {
 protected:
  std::string run(const std::string& arguments) {
    t.screen.clear();
    nodeNewsCommand(arguments);
    return t.screen.text();
  }
  // Tries the name as given and then in lower case, since the host's file system may tell the two
  // apart.
  std::string messageFile(const char* name) const {
    const std::string upper = t.bbs.msgBaseDir() + name;
    return fixture::readHostFile(fixture::hostFileExists(upper) ? upper : t.bbs.msgBaseDir() + toLower(name));
  }
  // The message base holding the one news message posted.
  fixture::MessageBaseBuilder posted(const std::string& news, const std::string& toName = "Sysop") const {
    fixture::MessageBaseBuilder base;
    // The PID line comes before the news in the stored text, so it is part of the expected bytes.
    base.add({.board = 5,
              .toName = toName,
              .fromName = "KTool",
              .subject = "Nodelist News",
              .text = "\x01PID: KTool v0.44 \r" + news,
              .zone = 0,
              .net = 0,
              .node = 0,
              .attributes = 0x60,
              .isPrivate = true,
              .postDate = "12-21-93",
              .postTime = "16:05"});
    return base;
  }
  std::string postedLines(const std::string& tempDir) const {
    return NodelistTestBbs::heading("Extracting News Bulletin From Nodelist") + NodelistTestBbs::heading("Post Message") +
           "Posting " + tempDir + "nodenews.txt to board 5\r\n\r\n";
  }
  NodelistTestBbs t;
};

// The lower-case ;s counts as news, and the bare ;S gives an empty line. The ;A line closes the
// block, so the later ;S line is left out although it carries the mark. Just the two mark
// characters are cut, which keeps the blanks behind them.
TEST_F(NodeNewsTest, PostsTheNewsLinesWithoutTheirMarkToTheSysop) {
  t.writeOnC(kNodelistPath, crlfLines({";A FidoNet Nodelist for Friday, December 17, 1993", ";",
                                       ";E Other comments come first", ";S  Dear sysops,", ";s the news is",
                                       ";S", ";A after the news", ";S not part of it", "Zone,1,Z,Here,Al,1,9600"}) +
                                 "\x1a");
  EXPECT_EQ(run("5"), postedLines(t.bbs.tempDir()));
  const fixture::MessageBaseBuilder base = posted("  Dear sysops,\r\n the news is\r\n\r\n");
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile), base.headerBytes());
  EXPECT_EQ(messageFile(fixture::kHostTextFile), base.textBytes());
  EXPECT_FALSE(fixture::hostFileExists(t.bbs.tempDir() + "nodenews.txt"));
}

// The last line has no line end of its own, yet is posted with CR LF like the others.
TEST_F(NodeNewsTest, ABlockAtTheEndOfTheFileEndsThere) {
  t.writeOnC(kNodelistPath, ";S last line without its line end");
  EXPECT_EQ(run("5"), postedLines(t.bbs.tempDir()));
  EXPECT_EQ(messageFile(fixture::kHostTextFile), posted(" last line without its line end\r\n").textBytes());
}

TEST_F(NodeNewsTest, TheNewsMustBeginWithinTheFirst40000Bytes) {
  // A filler line such that the news line ends `end` bytes into the file.
  const struct {
    std::size_t end;  // the byte after the news line's line end, counted from 1
    bool posted;
  } cases[] = {{39999, true}, {40000, true}, {40001, false}, {50000, false}};
  for (const auto& c : cases) {
    const std::string news = ";S news\r\n";
    // The news line has 9 bytes. For end 40000 the filler is 1 + 39987 + 2 = 39990 bytes, so the
    // reader stands at 39999 after the news line; the next byte, counted from 1, is 40000 and
    // still within the window. One x more makes it 40001, and the line is not looked at.
    const std::string filler = ";" + std::string(c.end - 1 - news.size() - 3, 'x') + "\r\n";
    t.writeOnC(kNodelistPath, filler + news + ";S more news beyond\r\n");
    const std::string shown = run("5");
    if (c.posted) {
      EXPECT_EQ(shown, postedLines(t.bbs.tempDir())) << c.end;
    } else {
      EXPECT_EQ(shown, NodelistTestBbs::heading("Extracting News Bulletin From Nodelist") +
                           "Node news is good news!\r\n")
          << c.end;
    }
  }
}

TEST_F(NodeNewsTest, ANodelistWithoutNewsPostsNothing) {
  // A blank between the semicolon and the S, a file with nothing in it and a line without the
  // semicolon: none of them begins a block.
  for (const std::string& nodelist : {crlfLines({";A nodelist", "; S not news", "Zone,1,Z,Here,Al,1,9600"}),
                                      std::string(), crlfLines({"S news without its ;"})}) {
    t.writeOnC(kNodelistPath, nodelist);
    EXPECT_EQ(run("5"), NodelistTestBbs::heading("Extracting News Bulletin From Nodelist") +
                            "Node news is good news!\r\n");
    EXPECT_EQ(messageFile(fixture::kHostHeaderFile), "");
    EXPECT_FALSE(fixture::hostFileExists(t.bbs.tempDir() + "nodenews.txt"));
  }
}

TEST_F(NodeNewsTest, ShowsTheHelpForAnEmptyArgumentOrAQuestionMark) {
  // A question mark anywhere in the arguments is enough, even behind a board number.
  for (const char* arguments : {"", "?", "5 ?"}) EXPECT_EQ(run(arguments), NodelistTestBbs::helpText("nodenews"));
}

// nodenews.txt is written before the post is tried, so the command has to remove it itself when
// the board is refused.
TEST_F(NodeNewsTest, ABoardPostRefusesShowsPostsLinesAndLeavesNoTextBehind) {
  t.writeOnC(kNodelistPath, ";S news\r\n");
  for (const char* board : {"0", "201", "X"}) {
    EXPECT_EQ(run(board), NodelistTestBbs::heading("Extracting News Bulletin From Nodelist") +
                              NodelistTestBbs::heading("Post Message") + "Invalid board number.\r\n\r\n")
        << board;
    EXPECT_FALSE(fixture::hostFileExists(t.bbs.tempDir() + "nodenews.txt")) << board;
  }
  EXPECT_EQ(messageFile(fixture::kHostHeaderFile), "");
}

// Characters such as >, ; and _ in the sysop's name and a blank in the directory must not be read
// as redirections, separators or the end of a word. An empty name is posted as it is.
TEST_F(NodeNewsTest, TheSysopsNameAndTheTemporaryDirectoryReachThePostAsTheyAre) {
  t.writeOnC(kNodelistPath, ";S news\r\n");
  const std::string tempDir = t.bbs.root() + "/TEMP DIR/";
  fixture::makeHostDirs(tempDir);
  t.setTempDir(tempDir);
  for (const std::string sysop : {"Bob >USERS.BBS", "A;B", "x_y", "", "Harold Finch"}) {
    // An empty message base for each name, because the expected files hold one message and an
    // earlier post would still be there.
    fixture::MessageBaseBuilder().writeTo(t.bbs.msgBaseDir());
    t.setSysopName(sysop);
    EXPECT_EQ(run("5"), postedLines(tempDir)) << sysop;
    const fixture::MessageBaseBuilder base = posted(" news\r\n", sysop);
    EXPECT_EQ(messageFile(fixture::kHostHeaderFile), base.headerBytes()) << sysop;
    EXPECT_EQ(messageFile(fixture::kHostAddresseeFile), base.addresseeBytes()) << sysop;
  }
  // No USERS.BBS may have come from the > in a name, and no TEMP from a path cut at its blank.
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{});
  EXPECT_FALSE(fixture::hostFileExists(t.bbs.root() + "/TEMP"));
  EXPECT_TRUE(std::filesystem::is_empty(tempDir));
}

}  // namespace
}  // namespace kt
