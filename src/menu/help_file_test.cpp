// The front end's help file as shipped: every menu, dialog and screen has a
// topic of its own, and every line fits the help window.
#include <gtest/gtest.h>

#include "common/help_topic.h"
#include "common/text_file.h"
#include "support/host_files.h"

namespace kt {
namespace {

// Reads the raw bytes from the source tree, so that the line ends can be checked as they are
// stored.
std::string shippedHelpFile() { return fixture::readHostFile(std::string(KTOOL_SOURCE_DIR) + "/help/ktool.h02"); }

TEST(ShippedFrontEndHelp, EveryScreenHasATopicOfItsOwn) {
  const std::vector<std::string> lines = splitTextLines(shippedHelpFile());
  // A topic that does not exist gives the default topic's lines. They are the yardstick below: a
  // screen whose topic is missing would get these same lines.
  const std::vector<std::string> fallback = helpTopicLines(lines, "*no such topic*");
  // With an empty default the comparison below could no longer tell a missing topic from a real
  // one, so the test stops here.
  ASSERT_FALSE(fallback.empty()) << "the default topic";
  const char* topics[] = {
      "main menu", "user base menu", "files menu", "message base menu", "system files menu", "doors menu",
      "miscellaneous menu", "external menu", "quit ktool", "select files area", "printer not ready", "report",
      "save report", "search",
      // the dialogs of the menus
      "kill users", "sort user base", "answer file pack", "asw -> sysop comment", "global attr reset",
      "global attr set", "global flag reset", "global flag set", "global high msg reset", "upgrade security",
      "user list", "find users", "search users", "lost carrier report", "lost carrier reset",
      "kestrel bbs download counter", "bimodem download counter", "front door download counter",
      "dbridge download counter", "portal download counter", "master files lists", "hurl file",
      "local file attach", "announce new files", "create d/l dir list file", "search files", "sort flsearch",
      "post file to message base", "twit filter", "play yell file", "pams to bbs list", "nodelist to bbs list",
      "trim system log file", "post node news", "kbbs last call to fd", "fd last call to kbbs",
      "hide local calls", "view bbs list", "update door counter", "reset door counter",
      "rename file with today's date", "post msg to lost carrier", "matrix file request", "matrix file attach",
      "run script file"};
  for (const char* topic : topics) {
    const std::vector<std::string> shown = helpTopicLines(lines, topic);
    EXPECT_FALSE(shown.empty()) << topic;
    EXPECT_NE(shown, fallback) << topic;
  }
}

TEST(ShippedFrontEndHelp, LinesEndInCrLfAndFitTheWindow) {
  const std::string file = shippedHelpFile();
  // An empty file would skip the loop and pass.
  ASSERT_FALSE(file.empty());
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    // This must stop the test: npos + 2 wraps round to 1, and the loop would start again near the
    // top of the file.
    ASSERT_NE(end, std::string::npos) << "the last line ends in CR LF";
    const std::string line = file.substr(start, end - start);
    // The split is at CR LF pairs, so what is found here is a lone CR or LF, or a tab.
    EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
    // The help window shows 74 characters of a line and cuts off the rest.
    EXPECT_LE(line.size(), 74u) << line;
    start = end + 2;
  }
}

}  // namespace
}  // namespace kt
