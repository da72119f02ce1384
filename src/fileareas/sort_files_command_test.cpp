/*
 * Runs SORTFILES on lists written through a test BBS and compares the sorted bytes, the stamp, the
 * files left in the directory and the screen text with what is expected. The fixture only enters
 * the areas Uploads and Games in the area table; the tests put the lists in place, and some
 * replace the table. The first tests fix the order of entries and the messages, the later ones
 * interrupt a run or let a node append to the list while it is sorted.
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
const std::string kHeading = headingOf("Sort Files List");

struct SortFilesTest : testing::Test {
  // No list or directory is made here, so a test that sorts an area has to write its list first.
  SortFilesTest() { bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}}); }
  void writeList(const std::string& path, std::string_view bytes) { bbs.writeList(path, bytes); }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
};

TEST_F(SortFilesTest, EntriesTakeTheirContinuationLinesAlong) {
  // Each entry spans two lines, and the pair moves as a block. The blanks at the end of " >more on
  // A  " stay, because only entry lines are trimmed.
  writeList(uploads, crlfLines({"C.ZIP  [00] third", " >more on C", "A.ZIP  [01] first", " >more on A  ",
                                "B.ZIP  [02] second", " >more on B"}));
  sortFilesCommand("UPLOADS");
  EXPECT_EQ(bbs.screen.text(), kHeading + "Sorting C:\\FILES\\UPLOADS\\FILES.BBS\r\n");
  EXPECT_EQ(bbs.read(uploads), crlfLines({"A.ZIP  [01] first", " >more on A  ", "B.ZIP  [02] second", " >more on B",
                                          "C.ZIP  [00] third", " >more on C"}));
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(SortFilesTest, EveryLineThatDoesNotBeginWithABlankIsSortedHeadLinesStay) {
  using namespace std::string_literals;
  // The two lines on top begin with a blank before any entry, so they are head lines. An empty
  // line is an entry like others. "b.zip" loses the blanks at the end of its line, and comes last
  // because small letters follow capitals in byte order. The first A.ZIP ends up below the second:
  // with its CR LF its key is the longer one.
  writeList(uploads, crlfLines({"  Files of the uploads area", " ------------", "b.zip   lower case   ",
                                "B.ZIP  upper case", "============ comment", "", "\0\0NUL line"s, "A.ZIP",
                                " >continued", "A.ZIP"}));
  sortFilesCommand("UPLOADS");
  // Keys: "" (empty line), "\0\0NUL", "=...", "A.ZIP\r\n" (no blank before the continuation), "A.ZIP", "B.ZIP", "b.zip".
  EXPECT_EQ(bbs.read(uploads), crlfLines({"  Files of the uploads area", " ------------", "", "\0\0NUL line"s,
                                          "============ comment", "A.ZIP", "A.ZIP", " >continued",
                                          "B.ZIP  upper case", "b.zip   lower case"}));
}

TEST_F(SortFilesTest, MessagesForEachArea) {
  // This list is shared by the cases below: the first case that sorts it leaves it in order for
  // the next.
  writeList(games, crlfLines({"B.ZIP b", "A.ZIP a"}));
  const struct {
    const char* what;
    std::vector<fixture::FileAreaBuilder> areas;
    // Only the part up to the first blank, after trimming, is the key: "  UPLOADS  EXTRA" gives
    // UPLOADS in the messages.
    const char* argument;
    // Without the heading. "nothing to do" depends on the last list read, not on the whole run: a
    // missing list after Games leaves the result of Games standing, while a list without entries
    // after Games brings the message although Games was sorted.
    std::string screen;
  } cases[] = {
      {"no areas", {}, "ALL", "ALL nothing to do.\r\n"},
      {"no area matches", {{"Games", "C:\\FILES\\GAMES"}}, "UPLOADS", "UPLOADS nothing to do.\r\n"},
      {"missing list", {{"Uploads", "C:\\FILES\\UPLOADS"}}, "  UPLOADS  EXTRA",
       "UPLOADS not found!\r\nUPLOADS nothing to do.\r\n"},
      {"unreachable drive", {{"Cdrom", "D:\\CDROM"}}, "CDROM", "Disk not ready.\r\nCDROM nothing to do.\r\n"},
      {"the last list read had entries",
       {{"Empty", "C:\\FILES\\EMPTY"}, {"Games", "C:\\FILES\\GAMES"}, {"Uploads", "C:\\FILES\\UPLOADS"}},
       "ALL",
       "Sorting C:\\FILES\\EMPTY\\FILES.BBS\r\nSorting C:\\FILES\\GAMES\\FILES.BBS\r\nALL not found!\r\n"},
      {"the last list read had none",
       {{"Games", "C:\\FILES\\GAMES"}, {"Empty", "C:\\FILES\\EMPTY"}},
       "ALL",
       "Sorting C:\\FILES\\GAMES\\FILES.BBS\r\nSorting C:\\FILES\\EMPTY\\FILES.BBS\r\nALL nothing to do.\r\n"},
  };
  // A head line alone gives no entry, so the rewrite is never added to the batch; the bytes and
  // the stamp are compared after the loop.
  writeList("C:\\FILES\\EMPTY\\FILES.BBS", crlfLines({" only a head line"}));
  bbs.makeDirectory("C:\\FILES\\UPLOADS");  // reachable, without a list
  for (const auto& c : cases) {
    bbs.writeAreas(c.areas);
    bbs.screen.clear();
    sortFilesCommand(c.argument);
    EXPECT_EQ(bbs.screen.text(), kHeading + c.screen) << c.what;
  }
  EXPECT_EQ(bbs.read("C:\\FILES\\EMPTY\\FILES.BBS"), crlfLines({" only a head line"}));
  EXPECT_EQ(bbs.stampOf("C:\\FILES\\EMPTY\\FILES.BBS"), kListStamp);
}

TEST_F(SortFilesTest, NoArgumentOrAQuestionMarkShowsTheHelp) {
  // " ? " is trimmed to "?" and asks for the help. Unlike PACKFILES, a question mark behind a key
  // would not: "UPLOADS ?" sorts UPLOADS.
  for (const char* argument : {"", "?", " ? ", "   "}) {
    bbs.screen.clear();
    sortFilesCommand(argument);
    EXPECT_EQ(bbs.screen.text(), kHeading + "SORTFILES key\r\n\r\n") << argument;
  }
}

TEST_F(SortFilesTest, NamesWithDotsNeverCostAFile) {
  // Lists named like the backups of other tools, in directories with dots in
  // their names, beside files of those backup names.
  bbs.writeAreas({{"Dotted", "C:\\BBS.DIR"}, {"Bak", "C:\\FILES\\BAK", 10, "C:\\FILES\\BAK\\FILES.BAK"},
                  {"New", "C:\\FILES\\NEW", 10, "C:\\FILES\\NEW\\FILES.NEW"}});
  const std::string unsorted = crlfLines({"B.ZIP b", "A.ZIP a"});
  const std::string sorted = crlfLines({"A.ZIP a", "B.ZIP b"});
  for (const char* list : {"C:\\BBS.DIR\\FILES.BBS", "C:\\FILES\\BAK\\FILES.BAK", "C:\\FILES\\NEW\\FILES.NEW"})
    writeList(list, unsorted);
  // The name that comes out when C:\BBS.DIR\FILES.BBS is cut at its first dot, the one in the
  // directory, and given the ending BAK.
  bbs.write("C:\\BBS.BAK", "not a list");
  // Differs from the list FILES.BAK beside it only in the ending, so a work file named that way
  // would overwrite it.
  bbs.write("C:\\FILES\\BAK\\FILES.NEW", "not a list either");
  sortFilesCommand("ALL");
  for (const char* list : {"C:\\BBS.DIR\\FILES.BBS", "C:\\FILES\\BAK\\FILES.BAK", "C:\\FILES\\NEW\\FILES.NEW"})
    EXPECT_EQ(bbs.read(list), sorted) << list;
  EXPECT_EQ(bbs.read("C:\\BBS.BAK"), "not a list");
  EXPECT_EQ(bbs.read("C:\\FILES\\BAK\\FILES.NEW"), "not a list either");
}

TEST_F(SortFilesTest, AFailureAtAnySingleStepLeavesTheListWholeAndEndsInTheErrorTrap) {
  // The entries are out of order, so a finished sort could not be mistaken for the untouched list.
  bbs.expectEveryFailureLeavesTheListWhole("SORTFILES UPLOADS", uploads,
                                           crlfLines({"B.ZIP b", " >about B", "A.ZIP a"}));
}

TEST_F(SortFilesTest, AKillOrAPowerCutAtAnyStepThenARunAgainLeavesTheListSorted) {
  const std::string unsorted = crlfLines({"B.ZIP b", " >about B", "A.ZIP a"});
  // The keys A.ZIP and B.ZIP differ, so only one order is right, and sorting this list again gives
  // the same bytes. A run after the cut can thus start from either list.
  const std::string sorted = crlfLines({"A.ZIP a", "B.ZIP b", " >about B"});
  bbs.expectEveryCutThenARunAgainLeaves("SORTFILES UPLOADS", uploads, unsorted, sorted);
  for (std::uint64_t seed : {0, 1, 2, 3})
    bbs.expectEveryCutThenARunAgainLeaves("SORTFILES UPLOADS", uploads, unsorted, sorted, seed);
}

TEST_F(SortFilesTest, ANodeAppendingWhileTheListsAreSortedLosesNoLine) {
  const std::string list = crlfLines({"  Uploads", "C.ZIP c", " >about C", "A.ZIP a"});
  writeList(uploads, list);
  int written = 0;
  {
    // The node adds no files to the directory, unlike in the PACKFILES test: the sort looks at the
    // list alone.
    fixture::AppendingNode node(bbs.host(uploads),
                                [](int n) { return "NODE" + std::to_string(n) + ".ZIP  [00] uploaded\r\n"; });
    while (node.written() == 0) std::this_thread::yield();
    for (int round = 0; round < 20; ++round) sortFilesCommand("UPLOADS");
    written = node.stop();
  }
  sortFilesCommand("UPLOADS");  // every line the node wrote is an entry of the sort now
  // C.ZIP and its continuation line are one string, so that std::sort moves them together as the
  // command does.
  std::vector<std::string> entries = {"A.ZIP a", "C.ZIP c\r\n >about C"};
  for (int n = 0; n < written; ++n) entries.push_back("NODE" + std::to_string(n) + ".ZIP  [00] uploaded");
  // This compares whole texts, the command only the part before the first blank. Both give one
  // order here, as the names all differ and '.' comes before the digits: NODE1.ZIP, NODE10.ZIP,
  // NODE2.ZIP.
  std::sort(entries.begin(), entries.end());
  // The head line is kept out of the sorted entries, since it stays on top whatever the node
  // appends.
  std::string expected = "  Uploads\r\n";
  for (const std::string& entry : entries) expected += entry + "\r\n";
  EXPECT_EQ(bbs.read(uploads), expected);
  EXPECT_EQ(bbs.namesIn("C:\\FILES\\UPLOADS"), std::vector<std::string>{"FILES.BBS"});
}

}  // namespace
}  // namespace kt
