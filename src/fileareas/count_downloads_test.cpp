/*
 * Runs countDownloads against a test bulletin board whose areas and lists are set up afresh for
 * each test, then checks the screen lines, the bytes of the lists, their stamps and sometimes the
 * names left in the directory. The cases cover how a path finds its areas, how several passes over
 * one list add up, and what remains after a missing list or a failed write.
 */
#include "fileareas/count_downloads.h"

#include <gtest/gtest.h>

#include "support/file_area_test_bbs.h"
#include "support/host_files.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::fileListEntry;

using fixture::kListStamp;

struct CountDownloadsTest : testing::Test {
  CountDownloadsTest() {
    // Two areas share the GAMES directory and so one list, which makes a single download there
    // count twice.
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "c:\\files\\games"}, {"Games too", "C:\\FILES\\GAMES"}});
    // Only the first line and the README.TXT line are to be raised: the others begin with a space,
    // hold the name as part of a longer one, or differ in case.
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve small games"), " >GAMES12.ZIP is fun",
                                  fileListEntry("MYGAMES12.ZIP", "00", "Not this one"), "games12.zip lower case",
                                  "README.TXT no counter yet"}));
    bbs.writeList(games, crlfLines({fileListEntry("GAMES12.ZIP", "07", "A copy"), ""}));
  }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
};

TEST_F(CountDownloadsTest, RaisesEveryAreaOfTheDirectoryOncePerDownload) {
  // GAMES12.ZIP is sent three times from UPLOADS, 03 to 06, and once from GAMES, where two areas
  // take 07 to 09. The screen keeps the order of the paths although each list is gathered into one
  // rewrite.
  countDownloads({"C:\\FILES\\UPLOADS\\GAMES12.ZIP", "c:\\files\\games\\GAMES12.ZIP", "C:\\FILES\\UPLOADS\\GAMES12.ZIP",
                  "C:\\FILES\\UPLOADS\\README.TXT", "C:\\FILES\\UPLOADS\\GAMES12.ZIP"});
  EXPECT_EQ(bbs.screen.text(),
            "File: GAMES12.ZIP    Area: Uploads                        04\r\n"
            "File: GAMES12.ZIP    Area: Games                          08\r\n"
            "File: GAMES12.ZIP    Area: Games too                      09\r\n"
            "File: GAMES12.ZIP    Area: Uploads                        05\r\n"
            "File: README.TXT     Area: Uploads                        01\r\n"
            "File: GAMES12.ZIP    Area: Uploads                        06\r\n");
  // README.TXT had no counter, so its first download inserts one that starts at 01.
  EXPECT_EQ(bbs.read(uploads), crlfLines({fileListEntry("GAMES12.ZIP", "06", "Twelve small games"),
                                          " >GAMES12.ZIP is fun", fileListEntry("MYGAMES12.ZIP", "00", "Not this one"),
                                          "games12.zip lower case", "README.TXT   [01] no counter yet"}));
  EXPECT_EQ(bbs.read(games), crlfLines({fileListEntry("GAMES12.ZIP", "09", "A copy"), ""}));
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
  EXPECT_EQ(bbs.stampOf(games), kListStamp);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(CountDownloadsTest, DirectoriesMustBeWrittenAsTheAreaPath) {
  const std::string before = bbs.read(uploads);
  // The doubled backslash leaves one at the end of the directory, C:\FILES is no area, the bare
  // name has no directory, and NOTLISTED.ZIP reaches the list but matches no entry.
  countDownloads({"C:\\FILES\\UPLOADS\\\\GAMES12.ZIP", "C:\\FILES\\GAMES12.ZIP", "GAMES12.ZIP",
                  "C:\\FILES\\UPLOADS\\NOTLISTED.ZIP"});
  EXPECT_EQ(bbs.screen.text(), "");
  EXPECT_EQ(bbs.read(uploads), before);
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);

  // The reverse case: the split drops the last backslash of the download's directory, so an area
  // path that ends in one is not matched.
  bbs.writeAreas({{"Slash", "C:\\FILES\\UPLOADS\\"}});
  countDownloads({"C:\\FILES\\UPLOADS\\GAMES12.ZIP"});
  EXPECT_EQ(bbs.read(uploads), before);
}

TEST_F(CountDownloadsTest, AMissingListIsNamedOnceAndTheOthersAreRaised) {
  bbs.writeAreas({{"Gone", "C:\\FILES\\GONE"}, {"Uploads", "C:\\FILES\\UPLOADS"}});
  // Two downloads point at the missing list, yet it is reported once.
  countDownloads({"C:\\FILES\\GONE\\A.ZIP", "C:\\FILES\\UPLOADS\\GAMES12.ZIP", "C:\\FILES\\GONE\\B.ZIP"});
  EXPECT_EQ(bbs.screen.text(),
            "C:\\FILES\\GONE\\FILES.BBS not found.\r\n"
            "File: GAMES12.ZIP    Area: Uploads                        04\r\n");
  EXPECT_TRUE(startsWith(bbs.read(uploads), fileListEntry("GAMES12.ZIP", "04", "Twelve small games")));
}

TEST_F(CountDownloadsTest, ACounterInsideTheNameChangesTheNameItAnswersTo) {
  bbs.writeList(uploads, crlfLines({"A[1].ZIP desc"}));
  // The first path makes the line A[02].ZIP, so the second finds nothing and the third raises it
  // to A[03].ZIP. The screen shows the name as it was before each raise.
  countDownloads({"C:\\FILES\\UPLOADS\\A[1].ZIP", "C:\\FILES\\UPLOADS\\A[1].ZIP", "C:\\FILES\\UPLOADS\\A[02].ZIP"});
  EXPECT_EQ(bbs.read(uploads), crlfLines({"A[03].ZIP desc"}));
  EXPECT_EQ(bbs.screen.text(),
            "File: A[1].ZIP       Area: Uploads                        02\r\n"
            "File: A[02].ZIP      Area: Uploads                        03\r\n");
}

TEST_F(CountDownloadsTest, AListTwoAreasSpellOtherwiseIsRaisedThroughBoth) {
  // Both spellings lead to one file, so the second pass must start from the 04 of the first;
  // counting each from the old bytes would lose a download.
  bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"},
                  {"Uploads again", "C:\\FILES\\UPLOADS", 10, "C:\\FILES\\UPLOADS\\.\\FILES.BBS"}});
  countDownloads({"C:\\FILES\\UPLOADS\\GAMES12.ZIP"});
  EXPECT_EQ(bbs.screen.text(),
            "File: GAMES12.ZIP    Area: Uploads                        04\r\n"
            "File: GAMES12.ZIP    Area: Uploads again                  05\r\n");
  EXPECT_TRUE(startsWith(bbs.read(uploads), fileListEntry("GAMES12.ZIP", "05", "Twelve small games")));
}

TEST_F(CountDownloadsTest, AFailedRewriteLeavesTheListWhole) {
  const std::string before = bbs.read(uploads);
  // Each kind of failure starts from the same untouched list, since the one before must have
  // changed nothing. The directory check also shows that no half-made new file stays behind.
  for (unsigned kind : {fault_op::kWrite, fault_op::kRename, fault_op::kClose, fault_op::kSetStamp, fault_op::kSync,
                        fault_op::kCreate}) {
    bbs.fake.reset();
    bbs.fake.failAt(kind, 1);
    EXPECT_THROW(countDownloads({"C:\\FILES\\UPLOADS\\GAMES12.ZIP"}), DosError) << kind;
    EXPECT_EQ(bbs.read(uploads), before) << kind;
    EXPECT_EQ(bbs.stampOf(uploads), kListStamp) << kind;
    EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), std::vector<std::string>{"FILES.BBS"}) << kind;
  }
}

}  // namespace
}  // namespace kt
