/*
 * Runs the doorgraph command on small door tables and compares the page files it writes. Most
 * expected pages come from drawGraphPage itself, so these tests check what the command feeds it:
 * which doors are listed, how they are split into pages, and which rows are used. The last test
 * spells its page out as text.
 */
#include <gtest/gtest.h>

#include "common/text.h"
#include "doors/door_commands.h"
#include "doors/door_graph.h"
#include "doors/door_test_support.h"

namespace kt {
namespace {

using fixture::DoorRecordBuilder;

class DoorGraphCommandTest : public DoorCommandTest {
 protected:
  std::string writing(int page) { return "Writing " + bbs_.textDir() + "DOORGR" + std::to_string(page) + ".ANS/ASC\r\n"; }
  void putTextFile(const std::string& name) { fixture::writeHostFile(bbs_.textDir() + name, "old page"); }
  bool textFileExists(const std::string& name) { return fixture::hostFileExists(bbs_.textDir() + name); }
};

TEST_F(DoorGraphCommandTest, WritesOnePageOfTheDoorsInUse) {
  putDoors({DoorRecordBuilder("Tetris").counter(5), DoorRecordBuilder("Chess").inUse(false).counter(50),
            DoorRecordBuilder("Trade Wars").counter(3), DoorRecordBuilder("Empire").counter(0)});
  // Page 1 is overwritten, while pages 2 and 9 are left from an earlier run and must go, even
  // where only one of the two files exists.
  for (const char* old : {"doorgr1.asc", "doorgr2.asc", "doorgr2.ans", "doorgr9.ans", "doorgr10.asc"}) putTextFile(old);
  doorGraphCommand("");
  EXPECT_EQ(screen_.text(), heading("Door Counter Graph") + writing(1) + "\r\n");
  // Chess is out of use, so its 50 must not set the scale: the rows start at 5, and Trade Wars
  // moves up to position 2.
  const GraphPage page =
      drawGraphPage({{"Tetris      ", 5}, {"Trade Wars  ", 3}, {"Empire      ", 0}}, 1, graphRows(5), "21 Dec 1992");
  EXPECT_EQ(textFile("doorgr1.asc"), page.plain);
  EXPECT_EQ(textFile("doorgr1.ans"), page.colour);
  for (const char* old : {"doorgr2.asc", "doorgr2.ans", "doorgr9.ans"}) EXPECT_FALSE(textFileExists(old)) << old;
  EXPECT_TRUE(textFileExists("doorgr10.asc"));  // beyond the pages looked for
}

TEST_F(DoorGraphCommandTest, TwentyTwoDoorsGiveASecondPageWithoutDoors) {
  std::vector<DoorRecordBuilder> doors;
  for (int i = 1; i <= 23; ++i) doors.push_back(DoorRecordBuilder("Door " + std::to_string(i)).counter(i));
  // Placed among the doors in use, so that a page split made on table records instead of listed
  // doors would give a different result.
  doors.insert(doors.begin() + 3, DoorRecordBuilder("Unused").inUse(false));
  std::vector<DoorRecordBuilder> first22(doors.begin(), doors.begin() + 23);  // 22 in use and the unused one
  putDoors(first22);
  doorGraphCommand("");
  EXPECT_EQ(screen_.text(), heading("Door Counter Graph") + writing(1) + writing(2) + "\r\n");
  // 22 / 22 + 1 gives two pages. The second has no doors but still starts at position 23 and uses
  // the rows of the whole list.
  const GraphPage empty = drawGraphPage({}, 23, graphRows(22), "21 Dec 1992");
  EXPECT_EQ(textFile("doorgr2.asc"), empty.plain);
  EXPECT_EQ(textFile("doorgr2.ans"), empty.colour);

  putDoors(doors);
  screen_.clear();
  doorGraphCommand("");
  EXPECT_EQ(screen_.text(), heading("Door Counter Graph") + writing(1) + writing(2) + "\r\n");
  const GraphPage second = drawGraphPage({{"Door 23     ", 23}}, 23, graphRows(23), "21 Dec 1992");
  EXPECT_EQ(textFile("doorgr2.asc"), second.plain);
  EXPECT_EQ(textFile("doorgr2.ans"), second.colour);
  std::vector<GraphDoor> firstPage;
  for (int i = 1; i <= 22; ++i) firstPage.push_back({padRight("Door " + std::to_string(i), 12), i});
  // The largest counter on this page is 22, yet its rows start at 23: one scale, taken from all
  // doors, serves every page.
  EXPECT_EQ(textFile("doorgr1.asc"), drawGraphPage(firstPage, 1, graphRows(23), "21 Dec 1992").plain);
}

TEST_F(DoorGraphCommandTest, LargeCountersDrawFullBarsAndNoDoorsDrawRowZero) {
  putDoors({DoorRecordBuilder("Busy").counter(65536), DoorRecordBuilder("Quiet").counter(12)});
  doorGraphCommand("");
  // The step is 32767 / 12, rounded to 2731, and the lowest row is 2726, so Quiet with 12 gets no
  // bar at all.
  const GraphPage page = drawGraphPage({{"Busy        ", 32767}, {"Quiet       ", 12}}, 1, graphRows(32767), "21 Dec 1992");
  EXPECT_EQ(textFile("doorgr1.asc"), page.plain);
  // Five digits overflow the four-column number field and push this row one column to the right.
  EXPECT_NE(page.plain.find("  32767\xB3 \xDB\xDB    \r\n"), std::string::npos);

  // With no door in use the maximum stays 0, which still gives the single row 0.
  putDoors({DoorRecordBuilder("Off").inUse(false).counter(4)});
  doorGraphCommand("");
  EXPECT_EQ(textFile("doorgr1.asc"), drawGraphPage({}, 1, {0}, "21 Dec 1992").plain);
}

TEST_F(DoorGraphCommandTest, CountersAllBelowZeroGiveNoRows) {
  // The largest counter is -3, so the row loop never starts; the axis, numbers and legend are
  // drawn all the same.
  putDoors({DoorRecordBuilder("Broken").counter(-3), DoorRecordBuilder("Worse").counter(-70000)});
  doorGraphCommand("");
  EXPECT_EQ(textFile("doorgr1.asc"), std::string(26, ' ') + "Door Usage Graph - 21 Dec 1992\r\n\r\n"
                                                            "      \xC0\xC4\xC4\xC4\xC4\xC4\xC4\r\n"
                                                            "        1  2  \r\n"
                                                            "1  Broken      2  Worse       \r\n" +
                                         std::string(28, ' ') + "Created by KTool v0.44 \r\n\r\n");
}

}  // namespace
}  // namespace kt
