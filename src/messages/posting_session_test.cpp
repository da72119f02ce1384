#include "messages/posting_session.h"

#include <gtest/gtest.h>

#include "messages/append_message.h"
#include "support/message_base_invariants.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = "Post Message\r\n" + std::string(12, '\xC4') + "\r\n";
const std::string kPid = "\x01PID: KTool v0.44 \r";

MessageSpec written(int board, std::string to, std::string text, bool isPrivate = true) {
  return {.board = board, .toName = std::move(to), .fromName = "Sysop", .subject = "Carrier Lost", .text = std::move(text),
          .zone = 0, .net = 0, .node = 0, .attributes = 0x60, .isPrivate = isPrivate, .postTime = "16:05"};
}

class PostingSessionTest : public ::testing::Test {
 protected:
  PostingSessionTest() { MessageBaseBuilder().writeTo(t.bbs.msgBaseDir()); }
  PostRequest fromMemory(const std::string& to, std::string text) const {
    PostRequest request;
    request.boardText = "4";
    request.filePath = t.bbs.tempDir() + "ktool.tmp";
    request.toName = to;
    request.fromName = "Sysop";
    request.subject = "Carrier Lost";
    request.isPrivate = true;
    request.deleteAfter = true;
    request.text = std::move(text);
    return request;
  }
  MessageTestBbs t;
};

// A node that posts between two writes of the session: its message stays, and
// the session's later messages follow it.
TEST_F(PostingSessionTest, AMessageAnotherProgramAppendsBetweenWritesStays) {
  const std::string big(20000, 'x');  // 79 blocks: one such message is written at a time
  bool nodePosted = false;
  PostingSession session([&] {
    if (nodePosted) return;
    nodePosted = true;
    appendMessage(9, "Sysop", "Node Two", "Hello", false, "From a node.\r");
  });
  session.post(fromMemory("Ann", big));
  session.post(fromMemory("Bob", big));
  session.finish();

  MessageBaseBuilder expected;
  expected.lowest = 0;
  expected.add(written(4, "Ann", kPid + big));
  MessageSpec node = written(9, "Sysop", "From a node.\r", false);
  node.fromName = "Node Two";
  node.subject = "Hello";
  expected.add(node);
  expected.add(written(4, "Bob", kPid + big));
  t.expectBase(expected);
  EXPECT_EQ(messageBaseFaultText(t.bbs.msgBaseDir()), "");
}

// A text from memory is posted as the named file would be, the file never
// written; one too big to post is left in the file, as the file would stay.
TEST_F(PostingSessionTest, ATextFromMemoryIsPostedAsItsFileWouldBe) {
  const std::string notice = t.bbs.tempDir() + "ktool.tmp";
  const std::string posting = kHeading + "Posting " + notice + " to board 4\r\n\r\n";
  const std::string tooBig(32700, 'y');
  PostingSession session;
  session.post(fromMemory("Ann", "Short.\r\n"));
  EXPECT_FALSE(hostFileExists(notice));
  session.post(fromMemory("Bob", tooBig));
  session.post(fromMemory("Cy", std::string(32699, 'z')));
  session.finish();
  EXPECT_EQ(t.screen.text(), posting + posting + "Text file too big!\r\n\r\n" + posting);
  EXPECT_EQ(readHostFile(notice), tooBig);
  MessageBaseBuilder expected;
  expected.lowest = 0;
  expected.add(written(4, "Ann", kPid + "Short.\r\n"));
  expected.add(written(4, "Cy", kPid + std::string(32699, 'z')));
  t.expectBase(expected);
}

}  // namespace
}  // namespace kt
