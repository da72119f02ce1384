/*
 * Checks how FLSEARCH.BBS becomes an area table: derived paths, untouched record bytes, a partial
 * last record, the search order of the directories and a missing file. Each test sets up its own
 * BBS and goes through loadAreaTable, so findAreaFile and areaFromRecord are tested by way of it.
 * Two tests also compare the screen, which must stay empty after a good load.
 */
#include "fileareas/area_table.h"

#include <gtest/gtest.h>

#include "common/system_config.h"
#include "support/file_area_test_bbs.h"

namespace kt {
namespace {

using fixture::FileAreaBuilder;

TEST(AreaTable, DefaultListPathsAndUpperCase) {
  fixture::FileAreaTestBbs bbs;
  // The path has 3 + 60 = 63 characters, so of the added \FILES.BBS only \FIL fits into 67.
  const std::string longPath = "C:\\" + std::string(60, 'd');  // the default list would be 73 characters
  bbs.writeAreas({
      {"Uploads", "c:\\files\\uploads", 10, ""},
      {"Games", "C:\\FILES\\GAMES", 20, "*"},
      {"Star", "C:\\FILES\\STAR", 30, "*whatever"},
      {"Own list", "C:\\FILES\\OWN", 40, "d:\\lists\\own.lst"},
      {"Trailing", "C:\\FILES\\TRAIL\\", 50, ""},
      {"Long", longPath, 60, ""},
  });
  AreaTable areas = loadAreaTable();
  ASSERT_EQ(areas.size(), 6u);
  const struct {
    const char* name;
    std::string path, listPath;
    int security;
  } expected[] = {
      {"Uploads", "C:\\FILES\\UPLOADS", "C:\\FILES\\UPLOADS\\FILES.BBS", 10},
      {"Games", "C:\\FILES\\GAMES", "C:\\FILES\\GAMES\\FILES.BBS", 20},
      {"Star", "C:\\FILES\\STAR", "C:\\FILES\\STAR\\FILES.BBS", 30},
      {"Own list", "C:\\FILES\\OWN", "D:\\LISTS\\OWN.LST", 40},
      {"Trailing", "C:\\FILES\\TRAIL\\", "C:\\FILES\\TRAIL\\FILES.BBS", 50},
      {"Long", toUpper(longPath), toUpper(longPath + "\\FILES.BBS").substr(0, 67), 60},
  };
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_EQ(areas[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(areas[i].name, expected[i].name);
    EXPECT_EQ(areas[i].path, expected[i].path);
    EXPECT_EQ(areas[i].listPath, expected[i].listPath);
    EXPECT_EQ(areas[i].security, expected[i].security);
  }
  EXPECT_EQ(bbs.screen.text(), "");
}

TEST(AreaTable, KeepsEveryByteOfTheRecordAsStored) {
  fixture::FileAreaTestBbs bbs;
  FileAreaBuilder area{"Uploads", "c:\\files\\uploads", 10, "", '\x7f'};
  bbs.writeAreas({area});
  AreaTable areas = loadAreaTable();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].record.bytes(), area.bytes());
  // Upper-casing must touch the derived path alone; the record keeps the lower case it was stored
  // with.
  EXPECT_EQ(areas[0].record.areaPath(), "c:\\files\\uploads");
}

// About half a record is enough to count as one: after four whole records, 126 extra bytes are
// dropped, while 127 make a fifth area.
TEST(AreaTable, RecordCountIsRoundedToTheNearest) {
  fixture::FileAreaTestBbs bbs;
  const std::string four = fixture::flsearchBytes({{"A", "C:\\A"}, {"B", "C:\\B"}, {"C", "C:\\C"}, {"D", "C:\\D"}});
  const struct {
    std::size_t extra;
    std::size_t areas;
  } cases[] = {{0, 4}, {126, 4}, {127, 5}, {252, 5}};
  for (const auto& c : cases) {
    fixture::writeHostFile(bbs.bbs.bbsDir() + "FLSEARCH.BBS", four + std::string(c.extra, 'x'));
    EXPECT_EQ(loadAreaTable().size(), c.areas) << c.extra;
  }
}

TEST(AreaTable, ToolDirFirstThenBbsDir) {
  fixture::FileAreaTestBbs bbs;
  SystemConfig config = systemConfig();
  config.toolDir = bbs.bbs.root() + "/TOOL/";
  setSystemConfig(config);
  fixture::makeHostDirs(config.toolDir);
  bbs.writeAreas({{"From bbsDir", "C:\\B"}});
  // toolDir exists but holds no area file yet, so the search falls through to bbsDir.
  EXPECT_EQ(loadAreaTable().at(0).name, "From bbsDir");
  // The host file is named in lower case and must still be found, ahead of the one in bbsDir.
  fixture::writeHostFile(config.toolDir + "flsearch.bbs", fixture::flsearchBytes({{"From toolDir", "C:\\T"}}));
  EXPECT_EQ(loadAreaTable().at(0).name, "From toolDir");
}

TEST(AreaTable, MissingFileGivesOneMessageAndNoAreas) {
  fixture::FileAreaTestBbs bbs;
  EXPECT_TRUE(loadAreaTable().empty());
  EXPECT_EQ(bbs.screen.text(), "FLSEARCH.BBS not found.\r\n\r\n");
}

}  // namespace
}  // namespace kt
