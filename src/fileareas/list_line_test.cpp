/*
 * Checks the tests for kinds of line, the entry name, the file path, the backup name and the area
 * key, all on short strings. Most of it is tables of cases run through a loop, where each row
 * holds an input and the answers expected for it. The loops use EXPECT and print the input, so one
 * wrong row is named and the rows after it still run.
 */
#include "fileareas/list_line.h"

#include <gtest/gtest.h>

#include "fileareas/area_key.h"
#include "fileareas/list_backup_name.h"

namespace kt {
namespace {

// The s suffix on the NUL row keeps the bytes after the NUL; a plain literal would end there and
// only repeat the empty row.
TEST(ListLine, KindsOfLine) {
  using namespace std::string_literals;
  const struct {
    std::string line;
    bool emptyOrNul, continuation, entry, fileEntry;
  } cases[] = {
      {"", true, false, false, false},
      {"\0GARBAGE.ZIP x"s, true, false, false, false},
      {" >more description", false, true, false, false},
      {"  GAMES12.ZIP mentioned", false, true, false, false},
      {"GAMES12.ZIP  [03] Twelve small games", false, false, true, true},
      {"README", false, false, true, false},
      {"=========== New files ===========", false, false, true, false},
      {"ABCDEFGH.ZIP x", false, false, true, true},     // "." at position 9
      {"ABCDEFGHI.ZIP x", false, false, true, false},   // "." at position 10
      {".PROFILE x", false, false, true, true},         // "." at position 1
      {"NOTE see FILE.ZIP", false, false, true, false}, // the first "." too far in
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEmptyOrNulLine(c.line), c.emptyOrNul) << c.line;
    EXPECT_EQ(isContinuationLine(c.line), c.continuation) << c.line;
    EXPECT_EQ(isEntryLine(c.line), c.entry) << c.line;
    EXPECT_EQ(isFileEntryLine(c.line), c.fileEntry) << c.line;
  }
}

// A line that begins with a blank gives an empty name, so callers sort out continuation lines
// before they ask for one.
TEST(ListLine, EntryNameIsTheTextBeforTheFirstBlank) {
  EXPECT_EQ(entryName("GAMES12.ZIP  [03] Twelve"), "GAMES12.ZIP");
  EXPECT_EQ(entryName("README.TXT"), "README.TXT");
  EXPECT_EQ(entryName(""), "");
  EXPECT_EQ(entryName(" >x"), "");
}

TEST(ListLine, AreaFilesUseTheDirectorysSeparator) {
  EXPECT_EQ(areaFilePath("C:\\FILES\\UPLOADS", "A.ZIP"), "C:\\FILES\\UPLOADS\\A.ZIP");
  EXPECT_EQ(areaFilePath("/srv/bbs/files", "A.ZIP"), "/srv/bbs/files/A.ZIP");
}

// The case of the ending shows which way was taken: ".BAK" replaces from the first dot on, ".bak"
// is appended when there is none. FILES.TAR.GZ loses both its endings.
TEST(ListBackupName, TheFirstDotOfTheWholePath) {
  const struct {
    const char* list;
    const char* backup;
  } cases[] = {
      {"C:\\FILES\\UPLOADS\\FILES.BBS", "C:\\FILES\\UPLOADS\\FILES.BAK"},
      {"C:\\BBS.DIR\\FILES.BBS", "C:\\BBS.BAK"},
      {"C:\\FILES\\UPLOADS\\FILES", "C:\\FILES\\UPLOADS\\FILES.bak"},
      {"C:\\FILES\\FILES.TAR.GZ", "C:\\FILES\\FILES.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(listBackupName(c.list), c.backup) << c.list;
}

// A key matches when the path ends with it, letter case included: "S" is enough, while "UPLOAD"
// stops short of the end and a key longer than the path fails. "ALL" counts only for
// matchAreaKeyOrAll.
TEST(AreaKey, TheEndOfTheAreaPath) {
  FileArea uploads;
  uploads.path = "C:\\FILES\\UPLOADS";
  const struct {
    const char* key;
    bool matches, matchesOrAll;
  } cases[] = {
      {"UPLOADS", true, true},       {"S", true, true},
      {"FILES\\UPLOADS", true, true}, {"C:\\FILES\\UPLOADS", true, true},
      {"uploads", false, false},      {"UPLOAD", false, false},
      {"XC:\\FILES\\UPLOADS", false, false}, {"ALL", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchAreaKey(c.key, uploads), c.matches) << c.key;
    EXPECT_EQ(matchAreaKeyOrAll(c.key, uploads), c.matchesOrAll) << c.key;
  }
}

}  // namespace
}  // namespace kt
