/*
 * Fills a door table, runs the doorreport command and compares the full screen text. One test
 * covers the layout and the choice of doors, the other an empty table and one whose last record is
 * incomplete.
 */
#include <gtest/gtest.h>

#include "doors/door_commands.h"
#include "doors/door_test_support.h"

namespace kt {
namespace {

using fixture::DoorRecordBuilder;

using DoorReportTest = DoorCommandTest;

TEST_F(DoorReportTest, ListsTheDoorsInUseWithTheirNumbersInTheTable) {
  // Doors 2 and 3 are out of use, so the list must jump from 1 to 4 instead of counting anew. The
  // flag values show the bit order, and the security levels 20, -5 and 32767 show how the
  // six-column field treats the sign and a full width. Big Door has no command line or hours,
  // which leaves an empty line and blank times.
  putDoors({DoorRecordBuilder("Tetris")
                .commandLine("C:\\DOORS\\TETRIS.BAT")
                .security(20)
                .flags(0, 0x81)
                .flags(2, 0xFF)
                .flags(3, 0x02)
                .hours("08:00", "22:00")
                .counter(5),
            DoorRecordBuilder("Chess").inUse(false).counter(9),
            DoorRecordBuilder("Trade Wars").byte(182, 2),  // any other value is out of use too
            DoorRecordBuilder("Empire").commandLine("EMPIRE.EXE /N").security(-5).hours("00:00", "23:59").counter(-3),
            DoorRecordBuilder("Big Door").security(32767).counter(2147483647)});
  doorReportCommand("");
  EXPECT_EQ(screen_.text(),
            heading("Door Report") +
                "1   Tetris\r\n"
                "C:\\DOORS\\TETRIS.BAT\r\n"
                "Sec: 20   Flags: X------X -------- XXXXXXXX -X------ \r\n"
                "Start Time: 08:00   End Time: 22:00             Count: 5\r\n"
                "\r\n"
                "4   Empire\r\n"
                "EMPIRE.EXE /N\r\n"
                "Sec:-5    Flags: -------- -------- -------- -------- \r\n"
                "Start Time: 00:00   End Time: 23:59             Count:-3\r\n"
                "\r\n"
                "5   Big Door\r\n"
                "\r\n"
                "Sec: 32767Flags: -------- -------- -------- -------- \r\n"
                "Start Time:    End Time:              Count: 2147483647\r\n"
                "\r\n"
                "\r\n");
}

TEST_F(DoorReportTest, AnEmptyOrCutTableReportsWhatItHolds) {
  // A table without records still gets the closing blank line after the heading.
  putDoors({});
  doorReportCommand("");
  EXPECT_EQ(screen_.text(), heading("Door Report") + "\r\n");

  // A last record cut short reads its missing bytes as zero: out of use.
  putDoors({DoorRecordBuilder("Tetris").counter(1)});
  // The length is given explicitly: one length byte and five letters. With the 150 blanks the part
  // record has 156 bytes and ends before byte 182, the one that decides whether a door is in use.
  fixture::appendHostFile(bbs_.path("DOORCFG.BBS"), std::string("\x05Short", 6));
  fixture::appendHostFile(bbs_.path("DOORCFG.BBS"), std::string(150, ' '));
  screen_.clear();
  doorReportCommand("");
  EXPECT_EQ(screen_.text(), heading("Door Report") +
                                "1   Tetris\r\n\r\n"
                                "Sec: 0    Flags: -------- -------- -------- -------- \r\n"
                                "Start Time:    End Time:              Count: 1\r\n\r\n\r\n");
}

}  // namespace
}  // namespace kt
