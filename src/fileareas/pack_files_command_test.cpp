/*
 * Runs PACKFILES on areas laid out through a test BBS and compares the list's bytes, its stamp and
 * the screen text with what is expected. The fixture starts with one area whose directory holds
 * KEEP.ZIP and README.TXT, so entries for other names count as missing until a test adds their
 * files. Lists have to be written before the command runs, as it reads them from the disk. Later
 * tests interrupt a run, append to the list from a node meanwhile, and pack many areas in one
 * batch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "fileareas/file_area_commands.h"
#include "support/appending_node.h"
#include "support/file_area_test_bbs.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::headingOf;

using fixture::kListStamp;
const std::string kHeading = headingOf("Pack Files Lists");

// The CR LF in front is the one the command writes after the batch is committed, so it also comes
// when nothing was removed.
std::string total(const char* count) { return std::string("\r\nTotal Files Removed: ") + count + "\r\n\r\n"; }

struct PackFilesTest : testing::Test {
  PackFilesTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}});
    bbs.makeDirectory("C:\\FILES\\UPLOADS", {"KEEP.ZIP", "README.TXT"});
  }
  void writeList(std::string_view bytes) { bbs.writeList(uploads, bytes); }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
};

TEST_F(PackFilesTest, RemovesTheEntriesOfMissingFilesWithTheirDescriptions) {
  using namespace std::string_literals;
  // What goes with a missing file is decided by the second character: "X>odd" has '>' there and
  // goes with LOST.ZIP, while the line that begins with two blanks ends the run after GONE.ZIP and
  // stays. The s suffix keeps the text behind the zero byte, where a plain literal would end.
  writeList(crlfLines({"  Uploads of the week", "KEEP.ZIP     [02] kept", " >kept too", "GONE.ZIP     [01] gone",
                       " >first line", " >second line", "  a blank continuation stays", "readme.txt   lower case",
                       "", "\0NUL"s, "LOST.ZIP", "X>odd second character", "KEEP.ZIP again"}));
  packFilesCommand("UPLOADS");
  EXPECT_EQ(bbs.screen.text(), kHeading + "Directory: Uploads\r\n"
                                          "C:\\FILES\\UPLOADS\\GONE.ZIP\r\n >first line\r\n >second line\r\n"
                                          "C:\\FILES\\UPLOADS\\LOST.ZIP\r\nX>odd second character\r\n" +
                                          total("2"));
  EXPECT_EQ(bbs.read(uploads), crlfLines({"  Uploads of the week", "KEEP.ZIP     [02] kept", " >kept too",
                                          "  a blank continuation stays", "readme.txt   lower case", "", "\0NUL"s,
                                          "KEEP.ZIP again"}));
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
  // The rewrite may leave no work file beside the list.
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), (std::vector<std::string>{"FILES.BBS", "KEEP.ZIP", "README.TXT"}));
}

TEST_F(PackFilesTest, AnyDirectoryEntryKeepsItsLine) {
  bbs.makeDirectory("C:\\FILES\\UPLOADS\\SUBDIR");
  // Written through the host path under a name in small letters: the list's .HIDDEN has to match
  // it in any letter case.
  fixture::writeHostFile(bbs.host("C:\\FILES\\UPLOADS") + "/.hidden", "");
  const std::string list = crlfLines({"SUBDIR a directory", ".HIDDEN a hidden file", "KEEP.ZIP", "*.ZIP a pattern"});
  writeList(list);
  packFilesCommand("ALL");
  EXPECT_EQ(bbs.read(uploads), list);
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
  EXPECT_EQ(bbs.screen.text(), kHeading + "Directory: Uploads\r\n" + total("0"));
}

TEST_F(PackFilesTest, AreasThatCannotBeReachedArePassedOver) {
  // Four ways through the command's loop: Cdrom has no drive, Mistyped has a list but no
  // directory, No list is skipped without a line on the screen, and Empty has a directory that
  // holds none of its files. Only the last is packed, so "Disk not available." comes twice and
  // "Directory: " once.
  bbs.writeAreas({{"Cdrom", "D:\\CDROM"},
                  {"Mistyped", "C:\\FILES\\UPLAODS", 10, "C:\\FILES\\UPLOADS\\FILES.BBS"},
                  {"No list", "C:\\FILES\\NOLIST"},
                  {"Empty", "C:\\FILES\\EMPTY"}});
  bbs.makeDirectory("C:\\FILES\\NOLIST");
  bbs.makeDirectory("C:\\FILES\\EMPTY");
  const std::string list = crlfLines({"KEEP.ZIP kept"});
  writeList(list);
  bbs.write("C:\\FILES\\EMPTY\\FILES.BBS", crlfLines({"A.ZIP a", "B.ZIP b"}));
  packFilesCommand("ALL");
  EXPECT_EQ(bbs.screen.text(), kHeading + "Disk not available.\r\nDisk not available.\r\nDirectory: Empty\r\n"
                                          "C:\\FILES\\EMPTY\\A.ZIP\r\nC:\\FILES\\EMPTY\\B.ZIP\r\n" +
                                          total("2"));
  EXPECT_EQ(bbs.read(uploads), list);
  // Each kept line is written with its own CR LF, so a list that loses every entry ends with no
  // bytes at all.
  EXPECT_EQ(bbs.read("C:\\FILES\\EMPTY\\FILES.BBS"), "");
}

TEST_F(PackFilesTest, TheTotalHasThousandsSeparators) {
  std::string list;
  // F0.ZIP to F1233.ZIP, none of them in the directory: 1234 removals, enough for one separator.
  for (int i = 0; i < 1234; ++i) list += "F" + std::to_string(i) + ".ZIP x\r\n";
  writeList(list);
  packFilesCommand("UPLOADS");
  EXPECT_TRUE(endsWith(bbs.screen.text(), total("1,234")));
  EXPECT_EQ(bbs.read(uploads), "");
}

TEST_F(PackFilesTest, NoArgumentOrAQuestionMarkShowsTheHelp) {
  // A question mark anywhere asks for the help here, so "UPLOADS ?" packs nothing although it
  // names an area.
  for (const char* argument : {"", "?", "UPLOADS ?", "  "}) {
    bbs.screen.clear();
    packFilesCommand(argument);
    EXPECT_EQ(bbs.screen.text(), kHeading + "PACKFILES key\r\n\r\n") << argument;
  }
}

TEST_F(PackFilesTest, AFailureAtAnySingleStepLeavesTheListWholeAndEndsInTheErrorTrap) {
  // One entry to keep and one to drop with its description, so the run both copies lines and
  // leaves some out.
  bbs.expectEveryFailureLeavesTheListWhole("PACKFILES UPLOADS", uploads,
                                           crlfLines({"KEEP.ZIP kept", "GONE.ZIP gone", " >about it"}));
}

TEST_F(PackFilesTest, AKillOrAPowerCutAtAnyStepThenARunAgainLeavesTheListPacked) {
  const std::string list = crlfLines({"KEEP.ZIP kept", "GONE.ZIP gone", " >about it"});
  // Packing a packed list changes nothing, as KEEP.ZIP is still in the directory. The run after
  // the cut therefore ends with the same bytes whether the cut came before or after the new list
  // was in place.
  const std::string packed = crlfLines({"KEEP.ZIP kept"});
  bbs.expectEveryCutThenARunAgainLeaves("PACKFILES UPLOADS", uploads, list, packed);
  for (std::uint64_t seed : {0, 1, 2, 3}) bbs.expectEveryCutThenARunAgainLeaves("PACKFILES UPLOADS", uploads, list, packed, seed);
}

TEST_F(PackFilesTest, TheEntriesANodeUploadsWhileTheListsArePackedStay) {
  writeList(crlfLines({"KEEP.ZIP kept", "GONE.ZIP gone", " >about it"}));
  const std::string directory = bbs.host("C:\\FILES\\UPLOADS");
  // Both callbacks of the node use this, so that the file it creates and the entry it appends have
  // the same name. With different names the next run would remove the entry.
  const auto name = [](int n) { return "NODE" + std::to_string(n) + ".ZIP"; };
  int written = 0;
  {
    // A node puts the file in the directory, then its entry at the end of the list.
    fixture::AppendingNode node(
        bbs.host(uploads), [&](int n) { return name(n) + "  [00] uploaded\r\n"; },
        [&](int n) { fixture::writeHostFile(directory + "/" + name(n), ""); });
    while (node.written() == 0) std::this_thread::yield();
    // The wait above lets the node write at least one entry first; repeated runs then give its
    // appends many chances to fall between the reading of the list and its replacement.
    for (int round = 0; round < 20; ++round) packFilesCommand("UPLOADS");
    // Kept outside the block, because the node is gone when the lines are compared.
    written = node.stop();
  }
  std::string nodeLines;
  for (int n = 0; n < written; ++n) nodeLines += name(n) + "  [00] uploaded\r\n";
  const std::string list = bbs.read(uploads);
  // "KEEP.ZIP kept" is 13 characters, 15 with its CR LF; everything behind that has to come from
  // the node.
  EXPECT_EQ(list.substr(0, 15), "KEEP.ZIP kept\r\n");
  // Sorting both sides leaves the order open but still shows a lost or doubled line. The min keeps
  // substr from throwing when the list is shorter than 15 bytes, so the test fails with a
  // comparison instead.
  EXPECT_EQ(fixture::linesSorted(list.substr(std::min<std::size_t>(15, list.size()))), fixture::linesSorted(nodeLines));
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// Packs 41 areas over 40 lists in a single command, so that the batch meets a list it already
// holds a rewrite for. packList settles the list's path before it locks and reads the list again.
TEST(PackFilesManyAreas, EveryListIsPackedAlsoWhenAreasShareOneList) {
  fixture::FileAreaTestBbs bbs;
  std::vector<fixture::FileAreaBuilder> areas;
  for (int i = 0; i < 40; ++i) {
    const std::string path = "C:\\FILES\\AREA" + std::to_string(i);
    areas.push_back({"Area " + std::to_string(i), path});
    bbs.makeDirectory(path, {"KEEP.ZIP"});
    bbs.writeList(path + "\\FILES.BBS", fixture::crlfLines({"KEEP.ZIP kept", "GONE" + std::to_string(i) + ".ZIP"}));
  }
  // A second area over the directory and list of the first, spelled otherwise.
  areas.insert(areas.begin() + 1, {"Area 0 again", "C:\\FILES\\area0", 10, "c:\\files\\AREA0\\files.bbs"});
  bbs.writeAreas(areas);
  packFilesCommand("ALL");
  for (int i = 0; i < 40; ++i) {
    const std::string path = "C:\\FILES\\AREA" + std::to_string(i);
    EXPECT_EQ(bbs.read(path + "\\FILES.BBS"), fixture::crlfLines({"KEEP.ZIP kept"})) << i;
    EXPECT_EQ(bbs.stampOf(path + "\\FILES.BBS"), fixture::kListStamp) << i;
    EXPECT_EQ(bbs.namesIn(path), (std::vector<std::string>{"FILES.BBS", "KEEP.ZIP"})) << i;
  }
  // 40 and not 41: the second visit to the shared list must find GONE0.ZIP already gone, or it
  // would be counted twice.
  EXPECT_TRUE(endsWith(bbs.screen.text(), "\r\nTotal Files Removed: 40\r\n\r\n"));
}

}  // namespace
}  // namespace kt
