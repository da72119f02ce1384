/*
 * Runs the FILES report against a small BBS laid out on the host disk and compares the screen text
 * character by character. The fixture writes download files with chosen sizes and dates, a listing
 * per area and the marker whose date decides what counts as new. Snapshots of the tree, taken
 * before the command, show what a run may change on disk. The download count in a listing line is
 * also tested by itself, without the report.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "reports/area_file_counts.h"
#include "reports/report_commands.h"
#include "support/file_area_builders.h"
#include "support/report_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

// The part above the first area row; it is written before the area table is loaded, so messages
// from loading come after it.
const std::string kTop = reportHeading("Files Base Report") +
                         "Area                     Files  Online          Size     New Offline   D/L's\r\n" +
                         ruled("---------------------- ------- ------- ------------- ------- ------- -------") + "\r\n";
const std::string kRule = ruled("---------------------- ------- ------- ------------- ------- ------- -------") + "\r\n";

// At most four characters fit between the two: in "[0123]" the close stands at open + 5 and gives
// 123, in "[01234]" it stands at open + 6 and the count is 0, not a shortened number.
TEST(ListedDownloads, TheCloseCharacterMustStandAtMostFiveBehindTheOpenOne) {
  const struct {
    const char* line;
    std::int64_t downloads;
  } cases[] = {
      {"GAMES.ZIP    [12] Games", 12},
      {"GAMES.ZIP    [0123] Games", 123},      // close at open + 5
      {"GAMES.ZIP    [01234] Games", 0},       // close at open + 6
      {"GAMES.ZIP    [0123456] Games", 0},
      {"GAMES.ZIP    [ 7] Games", 7},
      {"GAMES.ZIP    [12 Games", 0},           // no close
      {"GAMES.ZIP    12] Games", 0},           // no open
      {"GAMES.ZIP    [] Games", 0},
      {"A]B.ZIP [9] x", 9},                    // the first close stands before the open one
      {"GAMES.ZIP    [03] Games [99]", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(listedDownloads(c.line, '[', ']'), c.downloads) << c.line;
}

struct FilesTest : ::testing::Test {
  // Size and date are set by hand because the Size and New columns depend on them; the stamp must
  // come after the write, which would otherwise renew it.
  void file(const std::string& dosPath, std::size_t size, const DateTime& stamp) const {
    t.writeOnC(dosPath, std::string(size, 'f'));
    realEnv().setFileStamp(t.host(dosPath), stamp);
  }
  // The path at which the command looks for its marker in its program directory.
  std::string marker() const { return t.bbs.root() + "/announce"; }
  ReportTestBbs t;
};

TEST_F(FilesTest, OneRowPerAreaAndTheTotals) {
  // One date on either side of the marker's day, so that of the files below NEW.ZIP and HUGE.ISO
  // are new.
  const DateTime before{1993, 11, 1, 10, 0, 0}, after{1993, 12, 20, 10, 0, 0};
  writeHostFile(marker(), "");
  realEnv().setFileStamp(marker(), DateTime{1993, 12, 1, 23, 59, 58});
  // Row numbers follow the position in this table: the third area gives a message in place of a
  // row, and the fourth still shows as 4.
  writeHostFile(t.bbs.bbsDir() + "FLSEARCH.BBS",
                flsearchBytes({{.areaName = "Uploads", .areaPath = "C:\\FILES\\UP"},
                               {.areaName = "An area name longer than its cell", .areaPath = "C:\\FILES\\NOLIST"},
                               {.areaName = "Other drive", .areaPath = "D:\\FILES"},
                               {.areaName = "Big", .areaPath = "C:\\FILES\\BIG"}}));
  file("C:\\FILES\\UP\\NEW.ZIP", 100, after);
  file("C:\\FILES\\UP\\OLD.ZIP", 2000, before);
  file("C:\\FILES\\UP\\LOWER.ZIP", 7, before);
  // Six lines count as files; the continuation, the empty line and the line starting with a zero
  // byte do not. NEW, OLD and LOWER are there, 100 + 2000 + 7 = 2107 bytes, and three are missing.
  // Downloads are 12 + 0 + 3 + 5 + 1 = 21, the missing files' included. The explicit length
  // carries the text past the zero byte, where a plain C string would end.
  t.writeOnC("C:\\FILES\\UP\\FILES.BBS", std::string("NEW.ZIP      [12] New file\r\n"
                                                     " continuation [99]\r\n"
                                                     "OLD.ZIP      [0123456] Old\r\n"
                                                     "\r\n"
                                                     "\0junk [5]\r\n"
                                                     "GONE.ZIP     [03] Missing\r\n"
                                                     "lower.zip [5] Listed in lower case\r\n"
                                                     "*.ZIP [1] A pattern names no file\r\n"
                                                     "NOCOUNT.ZIP plain\r\n",
                                                     190));
  // A directory without a listing still gets its row, with zeros.
  makeHostDirs(t.host("C:\\FILES\\NOLIST") + "/");
  t.writeOnC("C:\\FILES\\BIG\\FILES.BBS", "HUGE.ISO  [01] Larger than 4 GB\r\n");
  t.writeOnC("C:\\FILES\\BIG\\HUGE.ISO", "");
  // A size beyond 32 bits shows that row and total add up in 64 bits; the total of 5,000,002,107
  // just fills its 13 columns.
  std::filesystem::resize_file(t.host("C:\\FILES\\BIG\\HUGE.ISO"), 5000000000ull);  // sparse
  realEnv().setFileStamp(t.host("C:\\FILES\\BIG\\HUGE.ISO"), after);
  const auto before_ = t.snapshot();

  filesCommand("");

  EXPECT_EQ(t.screen.text(), kTop +
                                 "  1 Uploads                  6       3         2,107       1       3      21\r\n"
                                 "  2 An area name longe       0       0             0       0       0       0\r\n"
                                 "Disk not available.\r\n"
                                 "  4 Big                      1       1 5,000,000,000       1       0       1\r\n" +
                                 kRule +
                                 "Total                        7       4 5,000,002,107       2       3      22\r\n" +
                                 kRule + "\r\n");
  // With the marker already there, a run leaves the tree as it was.
  EXPECT_EQ(t.snapshot(), before_);
}

TEST_F(FilesTest, AMissingMarkerIsCreatedEmptyAndNothingElseChanges) {
  writeHostFile(t.bbs.bbsDir() + "FLSEARCH.BBS", flsearchBytes({{.areaName = "Uploads", .areaPath = "C:\\FILES\\UP"}}));
  file("C:\\FILES\\UP\\OLD.ZIP", 10, DateTime{1993, 11, 1, 10, 0, 0});
  t.writeOnC("C:\\FILES\\UP\\FILES.BBS", "OLD.ZIP [00] Old\r\n");
  // The one difference allowed is the empty marker. The file of November 1993 is older than the
  // marker just made, so New shows 0.
  auto expected = t.snapshot();
  expected[marker()] = "";

  filesCommand("");

  EXPECT_EQ(t.snapshot(), expected);
  EXPECT_EQ(t.screen.text(), kTop + "  1 Uploads                  1       1            10       0       0       0\r\n" +
                                 kRule + "Total                        1       1            10       0       0       0\r\n" +
                                 kRule + "\r\n");
}

TEST_F(FilesTest, NoAreaTableAndTheHelp) {
  // The message for the missing table stands between the heading and the totals, and the zero
  // totals still follow.
  filesCommand("");
  EXPECT_EQ(t.screen.text(), kTop + "FLSEARCH.BBS not found.\r\n\r\n" + kRule +
                                 "Total                        0       0             0       0       0       0\r\n" +
                                 kRule + "\r\n");
  // A question mark anywhere in the arguments is enough, and the help comes in place of the table.
  for (const char* arguments : {"?", "ALL ?"}) {
    t.screen.clear();
    filesCommand(arguments);
    EXPECT_EQ(t.screen.text(), reportHeading("Files Base Report") + ReportTestBbs::helpText("files"));
  }
}

}  // namespace
}  // namespace kt
