/*
 * Runs SEARCHFILES over five areas of a test BBS and compares the whole screen text, so the order
 * of areas, the area lines and the blank lines all count. The fixture writes the area table and
 * the lists once per test, and the tests differ in the text they search for. The last one takes
 * the area table away first.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"

namespace kt {
namespace {

using fixture::crlfLines;
const std::string kHeading = fixture::headingOf("Search Files Lists");

struct SearchFilesTest : testing::Test {
  // Output follows the order of this table. Cdrom cannot be reached and reports so in every
  // search, "No list" has a directory but no list and stays silent, and the other three have
  // lists.
  SearchFilesTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"},
                    {"Cdrom", "D:\\CDROM"},
                    {"No list", "C:\\FILES\\NOLIST"},
                    {"Games", "C:\\FILES\\GAMES"},
                    {"Tools", "C:\\FILES\\TOOLS"}});
    bbs.makeDirectory("C:\\FILES\\NOLIST");
    bbs.writeList("C:\\FILES\\UPLOADS\\FILES.BBS",
                  crlfLines({"GAMES12.ZIP  [03] Twelve small games", " >for the whole family", "EDIT.ZIP     [00] An editor",
                             "   Games of the month: none"}));
    bbs.writeList("C:\\FILES\\GAMES\\FILES.BBS", crlfLines({"  Games area", "CHESS.ZIP [01] Chess", "\x1b[2J.ZIP games"}));
    bbs.writeList("C:\\FILES\\TOOLS\\FILES.BBS", crlfLines({"ZIP.EXE [05] packer"}));
  }
  fixture::FileAreaTestBbs bbs;
};

// Lines are judged one by one: " >for the whole family" is not printed although its entry matches.
// Tools has no match and so gets no area line either.
TEST_F(SearchFilesTest, PrintsEveryLineThatHoldsTheTextUnderOneAreaLine) {
  searchFilesCommand("GAMES");
  EXPECT_EQ(bbs.screen.text(), kHeading +
                                   "\r\nArea: Uploads\r\n"
                                   "GAMES12.ZIP  [03] Twelve small games\r\n"
                                   "   Games of the month: none\r\n"
                                   "Disk not available.\r\n"
                                   "\r\nArea: Games\r\n"
                                   "  Games area\r\n"
                                   "\x1b[2J.ZIP games\r\n"
                                   "\r\n");
}

// GAMES12.ZIP has two blanks before its counter, and in ZIP.EXE the extension stands between, so
// neither matches.
TEST_F(SearchFilesTest, BlanksAreOfTheText) {
  // EDIT.ZIP has five blanks before its counter, CHESS.ZIP one.
  searchFilesCommand("ZIP [0");
  EXPECT_EQ(bbs.screen.text(), kHeading +
                                   "Disk not available.\r\n"
                                   "\r\nArea: Games\r\n"
                                   "CHESS.ZIP [01] Chess\r\n"
                                   "\r\n");
}

// A continuation line is printed alone, without the entry it belongs to.
TEST_F(SearchFilesTest, TextTypedInLowerCaseFindsAsWell) {
  searchFilesCommand("family");
  EXPECT_EQ(bbs.screen.text(),
            kHeading + "\r\nArea: Uploads\r\n >for the whole family\r\nDisk not available.\r\n\r\n");
}

TEST_F(SearchFilesTest, NoArgumentOrAQuestionMarkShowsTheHelp) {
  // A question mark asks for help even when it is attached to a word, so a text that holds one
  // cannot be searched for.
  for (const char* argument : {"", "?", "GAMES?"}) {
    bbs.screen.clear();
    searchFilesCommand(argument);
    EXPECT_EQ(bbs.screen.text(), kHeading + "SEARCHFILES text\r\n\r\n") << argument;
  }
}

TEST_F(SearchFilesTest, WithoutAnAreaTable) {
  std::filesystem::remove(bbs.bbs.bbsDir() + "FLSEARCH.BBS");
  searchFilesCommand("GAMES");
  // The final CR LF is the command's own closing line, written even when there was no area to go
  // through.
  EXPECT_EQ(bbs.screen.text(), kHeading + "FLSEARCH.BBS not found.\r\n\r\n\r\n");
}

}  // namespace
}  // namespace kt
