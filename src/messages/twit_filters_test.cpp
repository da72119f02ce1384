/*
 * Checks the filter lists of TWIT from the text of a filter to its match against a message.
 * Filters go in through add, then the stored parts, the listing or a match are compared with what
 * is expected; headers are made by a builder whose fields are changed between checks.
 */
#include "messages/twit_filters.h"

#include <gtest/gtest.h>

#include "support/message_builders.h"

namespace kt {
namespace {

std::vector<std::string> partsOf(const std::vector<UpperCaseSearch>& filters) {
  std::vector<std::string> parts;
  for (const UpperCaseSearch& filter : filters) parts.push_back(filter.part());
  return parts;
}

TEST(TwitFilters, TakesTheFourKindsInEitherCaseWithTheirTextInUpperCase) {
  TwitFilters filters;
  // Nine texts go in and four are kept. "/F" and "/" are under three characters, "/X" and "TE" are
  // no kinds, and " /Fbob" has a space and a slash as its first two characters, since add skips no
  // leading space.
  for (const char* line : {"/fjohn smith", "/SRe: spam", "/i1:2/3 ab", "/O1:234/5", "/F", "/X text", " /Fbob", "text", "/"})
    filters.add(line);
  EXPECT_EQ(partsOf(filters.from), std::vector<std::string>{"JOHN SMITH"});
  EXPECT_EQ(partsOf(filters.subject), std::vector<std::string>{"RE: SPAM"});
  EXPECT_EQ(partsOf(filters.msgId), std::vector<std::string>{"1:2/3 AB"});
  EXPECT_EQ(partsOf(filters.origin), std::vector<std::string>{"1:234/5"});
  EXPECT_EQ(filters.listing(),
            "From: \r\nJOHN SMITH\r\n\r\nSubject: \r\nRE: SPAM\r\n\r\nMsgId: \r\n1:2/3 AB\r\n\r\nOrigin: \r\n1:234/5\r\n\r\n");
}

TEST(TwitFilters, MatchSubstringsOfTheUpperCasedFields) {
  TwitFilters filters;
  filters.add("/FSMITH");
  filters.add("/O1:234/5");
  fixture::MessageHeaderBuilder b;
  b.zone = 1;
  b.net = 234;
  b.node = 56;
  for (const char* sender : {"John Smith", "SMITHERS", "blacksmith"}) {
    b.fromName = sender;
    EXPECT_TRUE(filters.matchesFrom(MessageHeaderRecord(b.bytes()))) << sender;
  }
  // The space counts like any other byte, so SMIT H does not hold SMITH.
  b.fromName = "Smit H";
  EXPECT_FALSE(filters.matchesFrom(MessageHeaderRecord(b.bytes())));
  EXPECT_TRUE(filters.matchesOrigin(MessageHeaderRecord(b.bytes())));  // 1:234/56 holds 1:234/5
  EXPECT_FALSE(filters.matchesSubject(MessageHeaderRecord(b.bytes())));
}

TEST(TwitFilters, AMsgIdFollowsTheControlLineKeyword) {
  TwitFilters filters;
  filters.add("/I2:280/1 ABC");
  struct Case {
    std::string text;
    bool matches;
  };
  // The filter has 11 characters and is compared with just the first 11 of the identification:
  // "2:280/1 abcdef01" is cut to "2:280/1 abc" and matches, "2:280/10 abc" to "2:280/10 ab" and
  // does not, and "2:280/1 AB" is one character short.
  for (const Case& c : {Case{"\x01MSGID: 2:280/1 abcdef01\r", true}, Case{"\x01PID: X\r\x01MSGID: 2:280/1 ABC\r", true},
                        Case{"\x01MSGID: 2:280/10 abc\r", false}, Case{"MSGID: 2:280/1 abc\r", false},
                        Case{"\x01msgid: 2:280/1 abc\r", false}, Case{"\x01MSGID: 2:280/1 AB", false}, Case{"", false}}) {
    EXPECT_EQ(filters.matchesMsgId(c.text), c.matches) << c.text;
  }
  // The first block of an empty MSGTXT.BBS: no text at all, not even a buffer.
  EXPECT_FALSE(filters.matchesMsgId(std::string_view()));
}

}  // namespace
}  // namespace kt
