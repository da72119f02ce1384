#include "common/in_place_changes.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

std::string runsText(const InPlaceChanges& changes) {
  std::string text;
  for (const auto& [path, runs] : changes.files()) {
    text += path + ":";
    for (const auto& [offset, bytes] : runs) text += " " + std::to_string(offset) + "=" + bytes;
    text += "\n";
  }
  return text;
}

// A later change of the same bytes wins; runs that meet or overlap become one.
TEST(InPlaceChanges, LaterBytesReplaceEarlierOnesAndTouchingRunsJoin) {
  InPlaceChanges changes;
  changes.add("B", 0, "bb");
  changes.add("A", 10, "abcdef");
  changes.add("A", 30, "xyz");
  changes.add("A", 12, "CD");     // inside a run
  changes.add("A", 8, "12");      // just before it
  changes.add("A", 15, "EFGH");   // over its end
  changes.add("A", 29, "-");      // just before another
  changes.add("A", 40, "");       // nothing
  EXPECT_EQ(runsText(changes), "B: 0=bb\nA: 8=12abCDeEFGH 29=-xyz\n");
  changes.add("A", 0, std::string(40, '.'));  // over every run
  EXPECT_EQ(runsText(changes), "B: 0=bb\nA: 0=" + std::string(40, '.') + "\n");
  EXPECT_EQ(changes.endOf("A"), 40u);
  EXPECT_EQ(changes.endOf("C"), 0u);
  EXPECT_FALSE(changes.empty());
  EXPECT_TRUE(InPlaceChanges().empty());
}

TEST(InPlaceChanges, OnlyTheBytesThatDifferAreKept) {
  InPlaceChanges changes;
  const std::string before = "Re: Meeting" + std::string(20, ' ') + "same" + std::string(20, ' ') + "x";
  std::string after = before;
  after[1] = 'E';                 // the second byte
  after[4] = 'm';                  // a few bytes later: joined with them
  after[35] = 'S';                 // far away: a run of its own
  changes.addDifferences("H", 100, before, after + "tail");  // bytes past the old end differ
  EXPECT_EQ(runsText(changes), "H: 101=E: m 135=S 156=tail\n");
  changes.addDifferences("H", 0, "abc", "abc");
  EXPECT_EQ(runsText(changes), "H: 101=E: m 135=S 156=tail\n");
}

TEST(InPlaceChanges, AnOverlayPutsTheRunsOverReadBytes) {
  InPlaceChanges changes;
  changes.add("F", 2, "AB");
  changes.add("F", 7, "CDE");
  std::string read = "0123456789";
  changes.overlay("F", 0, read.data(), read.size());
  EXPECT_EQ(read, "01AB456CDE");
  std::string part = "5678";
  changes.overlay("F", 5, part.data(), part.size());
  EXPECT_EQ(part, "56CD");
  changes.overlay("G", 5, part.data(), part.size());
  EXPECT_EQ(part, "56CD");
}

}  // namespace
}  // namespace kt
