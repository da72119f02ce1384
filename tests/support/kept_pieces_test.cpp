/*
 * Feeds short literals to the splitters and to checkKept, so that each expected piece and fault
 * can be counted by hand, and pins the exact wording of the fault text.
 */
#include "support/kept_pieces.h"

#include <gtest/gtest.h>

namespace kt::fixture {
namespace {

using Pieces = std::vector<std::string>;

TEST(KeptPieces, SplitsLinesEntriesAndRecordsAndSaysWhenTheEndIsCut) {
  EXPECT_EQ(crlfLinesOf("a\r\n\r\nb c\r\n").pieces, (Pieces{"a", "", "b c"}));
  EXPECT_EQ(crlfLinesOf("a\r\n").fault, "");
  // The lone CR does not end a line, so "b\rc" is the cut end, and the fault shows the CR as \x0D.
  const FilePieces cut = crlfLinesOf("a\r\nb\rc");
  EXPECT_EQ(cut.pieces, Pieces{"a"});
  EXPECT_EQ(cut.fault, "the last line has no CR LF: \"b\\x0Dc\"");

  // The empty line starts an entry of its own, so the line under it joins that one and not B.ZIP.
  EXPECT_EQ(fileListEntriesOf(" Head\r\n  more head\r\nB.ZIP b\r\n >b too\r\n\r\n >under empty\r\nA.ZIP a\r\n").pieces,
            (Pieces{" Head", "  more head", "B.ZIP b\r\n >b too", "\r\n >under empty", "A.ZIP a"}));

  const FilePieces records = recordsOf("abcdefg", 3);
  EXPECT_EQ(records.pieces, (Pieces{"abc", "def"}));
  EXPECT_EQ(records.fault, "the file ends in part of a record (1 bytes)");
}

TEST(KeptPieces, EveryPieceMustStayOnceMayStayAtMostOnceAndTheCommandsOwnAsOftenAsItLikes) {
  // "two" is in both lists: two copies are required and a third is allowed, so both runs below
  // pass.
  KeptPieces kept{.mustStay = {"one", "two", "two", "three"}, .mayStay = {"maybe", "two"}};
  kept.isCommandsOwn = [](const std::string& piece) { return piece == "marker"; };
  EXPECT_EQ(checkKept({.pieces = {"three", "marker", "two", "one", "marker", "two"}}, kept).text(), "");
  EXPECT_EQ(checkKept({.pieces = {"maybe", "two", "two", "two", "three", "one"}}, kept).text(), "");

  const KeptPiecesFaults faults =
      checkKept({.pieces = {"one", "one", "two", "maybe", "maybe", "thr", "ee"}, .fault = "cut"}, kept);
  // "two" is held once of twice and so missing once; "three" is missing because its torn halves
  // match nothing.
  EXPECT_EQ(faults.missing, (Pieces{"two", "three"}));
  EXPECT_EQ(faults.doubled, (Pieces{"one", "maybe"}));
  EXPECT_EQ(faults.unexpected, (Pieces{"thr", "ee"}));
  EXPECT_EQ(faults.text(),
            "2 missing: \"two\" \"three\"\n"
            "2 more than once: \"one\" \"maybe\"\n"
            "2 not expected (torn, glued or stray): \"thr\" \"ee\"\n"
            "cut\n");
}

TEST(KeptPieces, ShowsTheFirstThreeOfMany) {
  const KeptPieces kept{.mustStay = {"a", "b", "c", "d"}};
  // Four are counted but three shown, and the dots stand for the rest.
  EXPECT_EQ(checkKept({}, kept).text(), "4 missing: \"a\" \"b\" \"c\" ...\n");
}

}  // namespace
}  // namespace kt::fixture
