/*
 * Runs showHelp on small help files made for each test and compares the whole screen text, line
 * ends included. Every successful lookup ends with one more CR LF, which is why the expected texts
 * close with an extra empty line.
 */
#include "common/help.h"

#include "app/app_test_support.h"

namespace kt {
namespace {

using HelpTest = CommandTest;

// The topic is put in lower case but the file's lines are not, so "MAIN" finds "*main*" while
// "shout" misses "*SHOUT*" and falls back to the default topic.
TEST_F(HelpTest, MarkerRules) {
  const std::string file = fixture::crlfLines({
      "KTOOL help",
      "*main*",
      "Main one.",
      "Main two.",
      "*end*",
      "Topic: *pack files* (marker anywhere)",
      "Packs lists.",
      "  *end* here too",
      "*SHOUT*",
      "never found",
      "*end*",
      "*default*",
      "No help for that.",
      "*end*",
      "*last*",
  });
  struct Case {
    std::string topic;
    std::string shown;
  } cases[] = {
      {"main", "Main one.\r\nMain two.\r\n\r\n"},
      {"MAIN", "Main one.\r\nMain two.\r\n\r\n"},
      {"pack files  ", "Packs lists.\r\n\r\n"},
      {"shout", "No help for that.\r\n\r\n"},
      {"nothing", "No help for that.\r\n\r\n"},
      {"last", "No help for that.\r\n\r\n"},  // a marker on the very last line counts as not found
  };
  setHelp(file);
  for (const Case& c : cases) {
    // Without this, each case would also see the text of the cases before it.
    screen_.clear();
    showHelp(c.topic);
    EXPECT_EQ(screen_.text(), c.shown) << c.topic;
  }
}

TEST_F(HelpTest, MissingTopicWithoutDefaultShowsOnlyTheEmptyLine) {
  setHelp(fixture::crlfLines({"*main*", "Main.", "*end*"}));
  showHelp("kill");
  EXPECT_EQ(screen_.text(), "\r\n");
}

TEST_F(HelpTest, TopicRunsToTheEndOfFileWithoutEndMarker) {
  setHelp(fixture::crlfLines({"*main*", "One.", "Two."}));
  showHelp("main");
  EXPECT_EQ(screen_.text(), "One.\r\nTwo.\r\n\r\n");
}

TEST_F(HelpTest, EmptyOrMissingHelpFile) {
  setHelp("");
  showHelp("main");
  EXPECT_EQ(screen_.text(), "\r\n");
  // Removing the file leads to the other branch: an empty file only has no topics, a missing one
  // gives the message.
  std::remove((helpDir_ + "ktool.h01").c_str());
  screen_.clear();
  showHelp("main");
  EXPECT_EQ(screen_.text(), "Can't Find Help File!\r\n\r\n");
}

}  // namespace
}  // namespace kt
