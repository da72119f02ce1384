/*
 * Checks the report tables in three steps: records decode built bytes, the BBS list writer
 * produces the expected layout, and the searches find files in the right order. The record tests
 * work on bytes in memory, while the search tests set up a ReportTestBbs and write files into its
 * directories. Those tests add files or rewrite the configuration between lookups, so the order of
 * their statements matters.
 */
#include "bbsfiles/system_table_files.h"

#include <gtest/gtest.h>

#include "bbsfiles/bbs_list_entry.h"
#include "bbsfiles/system_table_search.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"

namespace kt {
namespace {

using namespace fixture;

TEST(SystemTables, FieldsReadFromTheirOffsets) {
  // Area 2 gets no name, so the second 70-byte record must read as not in use.
  BoardsBuilder boards{.names = {{1, "General"}, {3, "Sysop's corner"}}, .recordCount = 3, .unreadFill = 'x'};
  std::string boardBytes = boards.bytes();
  EXPECT_EQ(BoardRecord(std::string_view(boardBytes).substr(0, 70)).areaName(), "General");
  EXPECT_FALSE(BoardRecord(std::string_view(boardBytes).substr(70, 70)).inUse());
  EXPECT_EQ(BoardRecord(std::string_view(boardBytes).substr(140, 70)).areaName(), "Sysop's corner");

  LimitsRecordBuilder level{.security = 20,
                            .speedValues = {1, 2, 3, 4, 5, 6, 65535},
                            .time = 60,
                            .ratioKB = 7,
                            .ratioFiles = 8,
                            .calls = 200,
                            .description = "Members",
                            .unreadFill = 'y'};
  const LimitsRecord limits(level.bytes());
  EXPECT_EQ(limits.security(), 20);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(limits.speedValue(i), i + 1);
  EXPECT_EQ(limits.speedValue(6), 65535);  // unsigned
  EXPECT_EQ(limits.time(), 60);
  EXPECT_EQ(limits.ratioKB(), 7);
  EXPECT_EQ(limits.ratioFiles(), 8);
  EXPECT_EQ(limits.calls(), 200);
  EXPECT_EQ(limits.description(), "Members");

  EXPECT_EQ(SystemInfoRecord(SystemInfoBuilder{.lastCaller = "Ann Lee", .unreadFill = 'z'}.bytes()).lastCaller(),
            "Ann Lee");
}

TEST(SystemTables, AnOverlongLengthByteYieldsOnlyTheFieldAndUnreadBytesSurviveAChange) {
  // The length byte claims 200 characters where the field holds 30, so the name must stop at 30
  // and not run on into the rest of the record.
  std::string raw(70, 'q');
  raw[0] = static_cast<char>(200);
  BoardRecord board(raw);
  EXPECT_EQ(board.areaName(), std::string(30, 'q'));
  board.setAreaName("Chat");
  // One length byte, 4 characters and 26 blanks make up the 31-byte field; the other 39 bytes keep
  // their q. The literal is split because C is a hex digit and would otherwise be taken into the
  // \x04 escape.
  EXPECT_EQ(std::string(board.bytes()), std::string("\x04" "Chat", 5) + std::string(26, ' ') + std::string(39, 'q'));
}

// The record of an entry, drawn from the layout: PStrings cut and padded with
// blanks, the short text and description left as zero bytes when not given.
std::string layoutOf(const BbsListEntry& e) {
  std::string b(345, '\0');
  auto put = [&](std::size_t at, std::size_t n, const std::string& text) {
    std::string cut = text.substr(0, n);
    // The length byte counts the cut text without its padding: "Amiga files" in a 10-character
    // field is stored as length 10 and "Amiga file".
    b[at] = static_cast<char>(cut.size());
    b.replace(at + 1, n, cut + std::string(n - cut.size(), ' '));
  };
  put(0, 40, e.systemName);
  put(41, 35, e.sysopName);
  put(77, 15, e.phone);
  // Low byte first: 38400 is 0x9600, so byte 93 holds 0x00 and byte 94 holds 0x96.
  b[93] = static_cast<char>(e.speed & 0xFF);
  b[94] = static_cast<char>(e.speed >> 8);
  put(95, 11, e.open24Hours ? "24hrs" : "=NOT= 24hrs");
  put(107, 15, e.address);
  // A text that is given but empty still goes through put and becomes length 0 and blanks, unlike
  // one that is not given. The third case below covers this difference.
  if (e.shortText) put(123, 10, *e.shortText);
  if (e.description) put(134, 60, *e.description);
  return b;
}

TEST(SystemTables, TheBbsListWriterFollowsTheLayout) {
  const BbsListEntry cases[] = {
      {.systemName = "Some BBS", .sysopName = "Joe Bloggs", .phone = "61-2-555-1234", .speed = 9600,
       .open24Hours = true, .address = "3:712/505"},
      {.systemName = std::string(45, 'S'), .sysopName = std::string(40, 'o'), .phone = "(02) 555 1234 5678",
       .speed = 38400, .open24Hours = false, .address = "3:712/505.12345", .shortText = "Amiga files",
       .description = std::string(70, 'd')},
      {.systemName = "Empty texts", .shortText = "", .description = ""},
  };
  for (const BbsListEntry& entry : cases) {
    const BbsListRecord record = bbsListRecord(entry);
    EXPECT_EQ(std::string(record.bytes()), layoutOf(entry)) << entry.systemName;
    EXPECT_EQ(record.speed(), entry.speed);
  }
  // Decodes the overlong case from the drawn layout rather than from the writer's output, so a
  // mistake shared by writer and reader cannot hide here.
  const BbsListRecord read(layoutOf(cases[1]));
  EXPECT_EQ(read.systemName(), std::string(40, 'S'));
  EXPECT_EQ(read.sysopName(), std::string(35, 'o'));
  EXPECT_EQ(read.phone(), "(02) 555 1234 5");
  EXPECT_EQ(read.hours(), "=NOT= 24hrs");
  EXPECT_EQ(read.address(), "3:712/505.12345");
  EXPECT_EQ(read.shortText(), "Amiga file");
  EXPECT_EQ(read.description(), std::string(60, 'd'));
}

TEST(SystemTableSearch, TheToolDirectoryComesBeforeTheBbsDirectory) {
  ReportTestBbs t;
  EXPECT_EQ(findInToolOrBbsDir(kBoardsFile), std::nullopt);
  writeHostFile(t.bbs.bbsDir() + "BOARDS.BBS", "b");
  // The expected path has the spelling of kBoardsFile, although the file was written under an
  // upper-case name.
  EXPECT_EQ(findInToolOrBbsDir(kBoardsFile), t.bbs.bbsDir() + kBoardsFile);
  writeHostFile(t.toolDir() + "boards.bbs", "t");
  // The copy in the BBS directory still exists, so this result shows precedence and not just a
  // fallback.
  EXPECT_EQ(findInToolOrBbsDir(kBoardsFile), t.toolDir() + kBoardsFile);
}

TEST(SystemTableSearch, ABbsListIsLookedForUnderItsNameThenInTheToolThenTheBbsDirectory) {
  ReportTestBbs t;
  const std::string own = t.bbs.tempDir() + "MY.BBS";
  EXPECT_EQ(findBbsList(own), std::nullopt);
  writeHostFile(t.bbs.bbsDir() + "MY.BBS", "b");
  EXPECT_EQ(findBbsList("MY.BBS"), t.bbs.bbsDir() + "MY.BBS");
  writeHostFile(t.toolDir() + "MY.BBS", "t");
  EXPECT_EQ(findBbsList("MY.BBS"), t.toolDir() + "MY.BBS");
  writeHostFile(own, "o");
  EXPECT_EQ(findBbsList(own), own);
  // MY.BBS would match both patterns and exists by now, so the empty results come from the
  // wildcards and not from a missing file.
  EXPECT_EQ(findBbsList("*.BBS"), std::nullopt);  // a pattern names no one list
  EXPECT_EQ(findBbsList("M?.BBS"), std::nullopt);
}

TEST(SystemTableSearch, TheBbsListLabelsComeFromTheLanguageFile) {
  ReportTestBbs t;
  for (int k = 0; k < 8; ++k) t.bbs.language.bbsListLabels[k] = "Label " + std::to_string(k + 1) + ": ";
  // A label is 16 bytes wide including its length byte, which leaves 15 characters.
  t.bbs.language.bbsListLabels[7] = std::string(20, 'L');  // cut to its 15 characters
  t.bbs.writeConfiguration();
  auto labels = readBbsListLabels();
  for (int k = 0; k < 7; ++k) EXPECT_EQ(labels[k], "Label " + std::to_string(k + 1) + ": ");
  EXPECT_EQ(labels[7], std::string(15, 'L'));

  // The length is 10172: labels 1 to 3 are whole, label 4 has only 5 of its 16 bytes and label 5
  // none. A label cut short must read as empty, not as a fragment.
  t.bbs.language.length = 10119 + 16 * 3 + 5;  // cut inside label 4
  t.bbs.writeConfiguration();
  labels = readBbsListLabels();
  EXPECT_EQ(labels[2], "Label 3: ");
  EXPECT_EQ(labels[3], "");
  EXPECT_EQ(labels[4], "");
}

}  // namespace
}  // namespace kt
