/*
 * Checks the log walk from its single steps up to whole logs: reading a name from a log-on line,
 * finding the start behind the last marker, recovering the caller logged on there, and pairing
 * lost carriers with callers. The walks collect what the callback reports in a vector, so both the
 * number and the order of reports are checked.
 */
#include "system/lost_carrier_walk.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// The name starts at index 17 and a blank precedes the word, so "online" must stand at index 19 or
// later. "A online" just meets this and gives one character; with three blanks and no name the
// word stands at 18 and nothing is returned.
TEST(LostCarrierWalkTest, TheLogOnLineNamesTheCallerFromItsEighteenthCharacter) {
  const struct {
    const char* line;
    std::optional<std::string> caller;
  } cases[] = {
      {"20-Dec-93 10:00  Ann Lee online at 2400 baud", "Ann Lee"},
      {"20-Dec-93 10:00  A online", "A"},
      {"20-Dec-93 10:00  Bob >USERS.BBS online", "Bob >USERS.BBS"},
      {"20-Dec-93 10:00   online", std::nullopt},  // the word stands where the name would
      {"20-Dec-93 online", std::nullopt},
      {"online", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(loggedOnCaller(c.line), c.caller) << c.line;
}

// The offsets count the line ends by hand: two markers plus 7 is CR LF, "b" with CR LF, and CR LF
// again. A marker that ends the log without a line end puts the start at the log's size, and a
// lone LF adds 1.
TEST(LostCarrierWalkTest, StartsBehindTheLastCheckMarker) {
  const std::string marker = "19-Dec-93 04:00  KBBS Utilities Lost Carrier Check";
  const struct {
    std::string log;
    std::size_t start;
  } cases[] = {
      {"a\r\nb\r\n", 0},
      {marker + "\r\nb\r\n" + marker + "\r\nc\r\n", marker.size() * 2 + 7},
      {"a\r\n" + marker, marker.size() + 3},
      {marker + "\nb", marker.size() + 1},
  };
  for (const auto& c : cases) EXPECT_EQ(walkStart(c.log), c.start) << c.log;
  // The seconds (9) are dropped, as the marker carries hours and minutes only.
  EXPECT_EQ(carrierCheckLine({1993, 12, 21, 16, 5, 9}), "21-Dec-93 16:05  KBBS Utilities Lost Carrier Check\r\n");
}

// A lost carrier leaves Bob logged on while a plain log-off clears him, the same rule the main
// walk follows. In the last case the marker has no line end, so the start equals the log's size,
// which must still count as a valid start.
TEST(LostCarrierWalkTest, TheCallerLoggedOnAtTheMarkerIsTheOneTheLinesSinceTheMarkerBeforeLeave) {
  const std::string marker = "19-Dec-93 04:00  KBBS Utilities Lost Carrier Check\r\n";
  const std::string annOn = "18-Dec-93 23:50  Ann Lee online\r\n";
  const std::string bobOn = "19-Dec-93 03:50  Bob online\r\n";
  const struct {
    std::string log;
    std::string caller;
  } cases[] = {
      {"a\r\n", ""},
      {bobOn + marker + "b\r\n", "Bob"},
      {bobOn + "19-Dec-93 03:55  Bob offline\r\n" + marker, ""},
      {bobOn + "19-Dec-93 03:55  Bob offline, Carrier lost\r\n" + marker, "Bob"},
      // Only the lines since the marker before count.
      {bobOn + marker + "c\r\n" + marker, ""},
      {bobOn + marker + annOn + marker + "d\r\n", "Ann Lee"},
      {annOn + marker.substr(0, marker.size() - 2), "Ann Lee"},
  };
  for (const auto& c : cases) EXPECT_EQ(callerAtWalkStart(c.log, walkStart(c.log)), c.caller) << c.log;
}

TEST(LostCarrierWalkTest, ALostCarrierBelongsToTheCallerLoggedOnLast) {
  std::vector<std::string> found;
  LostCarrierWalk walk([&](const LostCarrier& e) { found.push_back(e.date + "|" + e.time + "|" + e.caller); });
  const std::string log =
      "20-Dec-93 10:00  Ann Lee online\r\n"
      "20-Dec-93 10:20  Ann Lee offline, Carrier lost\r\n"
      "20-Dec-93 10:25  offline, Carrier lost again\r\n"  // no log-on between: Ann again
      "20-Dec-93 11:00  Bob online\r"                       // a lone CR ends a line too
      "20-Dec-93 11:05  Bob offline\n"
      "20-Dec-93 11:06  offline, Carrier lost\r\n"          // after a normal log-off: nobody
      "20-Dec-93 12:00  Cy online\r\n"
      "20-Dec-93 12:01 online\r\n"                          // a log-on without a name: nobody
      "20-Dec-93 12:02  offline, Carrier lost\r\n"
      "20-Dec-93 13:00  Di online\r\n"
      "20-Dec-93 13:10  Di offline, Carrier lost";          // the open last line
  // The last line has no line end, so it is held back: two reports so far, and Di's comes only
  // once finish gets the bytes from `used` on.
  const std::size_t used = walk.wholeLines(log);
  EXPECT_EQ(found, (std::vector<std::string>{"20-Dec-93|10:20|Ann Lee", "20-Dec-93|10:25|Ann Lee"}));
  walk.finish(std::string_view(log).substr(used));
  EXPECT_EQ(found.back(), "20-Dec-93|13:10|Di");
  EXPECT_EQ(found.size(), 3u);
}

// Follows a reader that drops the bytes used and appends the next block. The first call must use 0
// bytes, because an LF may follow the CR. Ann would be found even if the CR were taken as a
// finished line, so the check of `pending` between the calls is the one that holds this rule.
TEST(LostCarrierWalkTest, ALineEndSplitBetweenTwoReadsIsOneLineEnd) {
  std::vector<std::string> found;
  LostCarrierWalk walk([&](const LostCarrier& e) { found.push_back(e.caller); });
  std::string pending = "20-Dec-93 10:00  Ann online\r";
  pending.erase(0, walk.wholeLines(pending));
  EXPECT_EQ(pending, "20-Dec-93 10:00  Ann online\r");
  pending += "\n20-Dec-93 10:20  offline, Carrier lost\r\n";
  pending.erase(0, walk.wholeLines(pending));
  EXPECT_EQ(pending, "");
  EXPECT_EQ(found, std::vector<std::string>{"Ann"});
}

}  // namespace
}  // namespace kt
