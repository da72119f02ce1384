/*
 * Checks the request list FRDIRS writes, byte for byte, along with its screen text, on a test disk
 * with four areas. The fixture sets up the area table and an existing output directory. Most tests
 * call the command directly; the one on failures goes through dispatchCommand, since there the
 * error trap and the exit status count.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"

namespace kt {
namespace {

using fixture::crlfLines;
const std::string kHeading = fixture::headingOf("File Request Directories");

struct FrDirsTest : testing::Test {
  FrDirsTest() {
    // The levels stand out of order and one path is in lower case: the expected lists keep the
    // table's order, and since the command copies the paths as it gets them, the upper case has to
    // come from loading the table.
    bbs.writeAreas({{"Five", "c:\\files\\five", 5},
                    {"Twenty", "C:\\FILES\\TWENTY", 20},
                    {"Ten", "C:\\FILES\\Ten", 10, "C:\\LISTS\\TEN.LST"},
                    {"Below zero", "D:\\CDROM", -1}});
    bbs.makeDirectory("C:\\OUT");
  }
  fixture::FileAreaTestBbs bbs;
  const std::string output = "C:\\OUT\\FREQ.DIR";
};

TEST_F(FrDirsTest, WritesTheDirectoriesUpToTheLevelInUpperCase) {
  // NONE has no digits and must still count as a level that admits -1 but not 5. At -5 even the -1
  // area is left out, and the file is written empty.
  const struct {
    const char* level;
    std::string lines;
  } cases[] = {
      {"10", crlfLines({"C:\\FILES\\FIVE", "C:\\FILES\\TEN", "D:\\CDROM"})},
      {"20", crlfLines({"C:\\FILES\\FIVE", "C:\\FILES\\TWENTY", "C:\\FILES\\TEN", "D:\\CDROM"})},
      {"NONE", crlfLines({"D:\\CDROM"})},
      {"-5", ""},
  };
  for (const auto& c : cases) {
    bbs.screen.clear();
    frDirsCommand(output + " " + c.level);
    EXPECT_EQ(bbs.screen.text(), kHeading + "Writing " + output + "\r\nSecurity: " + c.level + "\r\n\r\n") << c.level;
    EXPECT_EQ(bbs.read(output), c.lines) << c.level;
  }
  EXPECT_EQ(bbs.namesIn("C:\\OUT"), std::vector<std::string>{"FREQ.DIR"});
}

TEST_F(FrDirsTest, WithoutBothWordsTheHelpIsShown) {
  for (const char* argument : {"", "?", "C:\\OUT\\FREQ.DIR", "C:\\OUT\\FREQ.DIR ", "C:\\OUT\\FREQ.DIR ?"}) {
    bbs.screen.clear();
    frDirsCommand(argument);
    EXPECT_EQ(bbs.screen.text(), kHeading + "FRDIRS file level\r\n\r\n") << argument;
  }
  EXPECT_FALSE(bbs.exists(output));
}

TEST_F(FrDirsTest, WithoutAnAreaTableTheFileIsEmpty) {
  std::filesystem::remove(bbs.bbs.bbsDir() + "FLSEARCH.BBS");
  bbs.write(output, "old\r\n");
  frDirsCommand(output + " 10");
  EXPECT_EQ(bbs.screen.text(),
            kHeading + "Writing " + output + "\r\nSecurity: 10\r\n\r\nFLSEARCH.BBS not found.\r\n\r\n");
  EXPECT_EQ(bbs.read(output), "");
}

TEST_F(FrDirsTest, AFileThatCannotBeWrittenEndsInTheErrorTrapAndTheOldOneStays) {
  bbs.write(output, "old\r\n");
  for (unsigned kind : {fault_op::kCreate, fault_op::kWrite, fault_op::kRename}) {
    bbs.screen.clear();
    bbs.fake.reset();
    bbs.fake.failAt(kind, 1);
    // Starts at 0 so that a run that returns without ProgramExit fails the check for status 1.
    int status = 0;
    try {
      dispatchCommand("FRDIRS " + output + " 10");
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    EXPECT_EQ(status, 1) << kind;
    EXPECT_EQ(bbs.read(output), "old\r\n") << kind;
    EXPECT_EQ(bbs.namesIn("C:\\OUT"), std::vector<std::string>{"FREQ.DIR"}) << kind;
    EXPECT_TRUE(endsWith(bbs.screen.text(), " occurred in module FILES.  See manual for details.\r\n")) << kind;
  }
  bbs.fake.reset();
  bbs.screen.clear();
  int status = 0;
  try {
    dispatchCommand("FRDIRS C:\\NODIR\\FREQ.DIR 10");
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(endsWith(bbs.screen.text(), "Error 76 occurred in module FILES.  See manual for details.\r\n"))
      << bbs.screen.text();
}

}  // namespace
}  // namespace kt
