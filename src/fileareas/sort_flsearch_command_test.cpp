/*
 * Checks the command that sorts the file area table FLSEARCH.BBS, by comparing the table's bytes
 * and the screen text after each run. The fixture builds distinguishable records, writes them with
 * a known stamp, runs the command and reads the file back, so a lost, altered or swapped record
 * shows as a difference. Tests cover the order of keys, odd file lengths, help, a missing file, a
 * held lock and a failure at each counted file operation. Most call the command directly; the
 * failure test goes through the dispatcher, whose exit status it checks.
 */
#include <gtest/gtest.h>

#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/held_directory_lock.h"

namespace kt {
namespace {

using fixture::FileAreaBuilder;
const std::string kHeading = fixture::headingOf("Sorting Flsearch");

struct SortFlsearchTest : testing::Test {
  std::string table() const { return bbs.bbs.bbsDir() + "FLSEARCH.BBS"; }
  // Records whose unread bytes differ from each other, so that a record
  // written back with another's bytes shows.
  static std::vector<std::string> records(const std::vector<std::pair<std::string, std::int16_t>>& areas) {
    std::vector<std::string> result;
    // The fill byte moves on with each record: 'a' for the first, 'b' for the second.
    char fill = 'a';
    for (const auto& [name, security] : areas)
      result.push_back(FileAreaBuilder{name, "c:\\files\\" + name, security, "", fill++}.bytes());
    return result;
  }
  // Goes to the host file directly and then sets the list stamp, so a test can tell an untouched
  // table from one written again.
  void writeTable(const std::string& bytes) {
    fixture::writeHostFile(table(), bytes);
    realEnv().setFileStamp(table(), fixture::kListStamp);
  }
  // The screen is cleared first, so its text afterwards belongs to this run alone, even inside a
  // loop.
  std::string sorted(const std::string& letters) {
    bbs.screen.clear();
    sortFlsearchCommand(letters);
    return fixture::readHostFile(table());
  }
  fixture::FileAreaTestBbs bbs;
};

// With no modes this is the heading and the writing line: letters that name no mode still lead to
// a write.
std::string modeLines(std::initializer_list<const char*> modes) {
  std::string text;
  for (const char* mode : modes) text += std::string("Sort Mode: ") + mode + "\r\n";
  return kHeading + text + "Writing file ...\r\n\r\n";
}

TEST_F(SortFlsearchTest, EachLetterSortsInTurnEqualKeysKeepTheirOrder) {
  // "Alpha" and "alpha" are equal names when case is ignored, so their order shows stability. The
  // byte 0x80 must sort after "Z", and -5 must sort as a signed number, below 10.
  const auto r = records({{"beta", 20}, {"Alpha", 10}, {"GAMMA", 20}, {"alpha", -5}, {"\x80quator", 10}, {"Zulu", 10}});
  // The names are references into r, which has to outlive them.
  const auto& [beta, Alpha, GAMMA, alpha, equator, Zulu] = std::tie(r[0], r[1], r[2], r[3], r[4], r[5]);
  // The last letter is the main key, as each sort keeps the order left by the one before. "ND"
  // first gives Alpha, alpha, beta, GAMMA, Zulu, equator; descending security then gives 20, 20,
  // 10, 10, 10, -5, with Zulu still ahead of equator.
  const struct {
    const char* letters;
    std::string screen;
    std::string after;
  } cases[] = {
      {"N", modeLines({"Area Name"}), Alpha + alpha + beta + GAMMA + Zulu + equator},
      {"D", modeLines({"Descending Security"}), beta + GAMMA + Alpha + equator + Zulu + alpha},
      {"A", modeLines({"Ascending Security"}), alpha + Alpha + equator + Zulu + beta + GAMMA},
      {"ND", modeLines({"Area Name", "Descending Security"}), beta + GAMMA + Alpha + Zulu + equator + alpha},
      {"N X-D", modeLines({"Area Name", "Descending Security"}), beta + GAMMA + Alpha + Zulu + equator + alpha},
      {"DN", modeLines({"Descending Security", "Area Name"}), Alpha + alpha + beta + GAMMA + Zulu + equator},
      {"XYZ", modeLines({}), beta + Alpha + GAMMA + alpha + equator + Zulu},
  };
  for (const auto& c : cases) {
    // Every case starts from the unsorted table, not from the previous case's result.
    writeTable(beta + Alpha + GAMMA + alpha + equator + Zulu);
    EXPECT_EQ(sorted(c.letters), c.after) << c.letters;
    EXPECT_EQ(bbs.screen.text(), c.screen) << c.letters;
  }
}

TEST_F(SortFlsearchTest, TheSpecExampleOfNameThenDescendingSecurity) {
  const auto r = records({{"C", 100}, {"B", 10}, {"A", 100}});
  writeTable(r[0] + r[1] + r[2]);
  // By name: A, B, C. By descending security: A and C with 100 keep that order, then B with 10.
  EXPECT_EQ(sorted("ND"), r[2] + r[0] + r[1]);
}

TEST_F(SortFlsearchTest, TheFileShowsWhenItWasChangedAndNothingIsLeftBesideIt) {
  const auto r = records({{"B", 1}, {"A", 1}});
  writeTable(r[0] + r[1]);
  sorted("N");
  // The clock's time, to the two seconds a DOS stamp holds.
  const DateTime stamp = realEnv().fileStamp(table());
  EXPECT_EQ(stamp.year, 1993);
  EXPECT_EQ(stamp.month, 12);
  EXPECT_EQ(stamp.day, 21);
  EXPECT_EQ(stamp.hour, 16);
  EXPECT_EQ(stamp.minute, 5);
  // The exact upper-case name must occur once, so replacing the table may not add a second
  // spelling; a leading dot marks the hidden file the new table is written to.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(bbs.bbs.bbsDir())) names.push_back(entry.path().filename());
  EXPECT_EQ(std::count(names.begin(), names.end(), "FLSEARCH.BBS"), 1);
  EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& n) { return n.front() == '.'; }));
}

TEST_F(SortFlsearchTest, BytesBeyondTheLastRecordStay) {
  const auto r = records({{"B", 1}, {"A", 1}, {"C", 1}});
  const std::string shortLast = r[2].substr(0, 127);  // counts as a record
  const std::string fragment = r[2].substr(0, 126);   // does not
  // A whole record is 253 bytes: the 127-byte one moved up gains 126 zero bytes, since the next
  // record must start on a record boundary. Left last, it keeps its 127 bytes.
  const struct {
    const char* what;
    std::string before, letters, after;
  } cases[] = {
      {"a fragment too short to be a record", r[0] + r[1] + fragment, "N", r[1] + r[0] + fragment},
      {"a short last record that stays last", r[0] + r[1] + shortLast, "N", r[1] + r[0] + shortLast},
      {"a short last record moved up is written whole", r[2] + r[1] + r[0].substr(0, 127), "N",
       r[1] + r[0].substr(0, 127) + std::string(126, '\0') + r[2]},
      {"an empty file", "", "N", ""},
  };
  for (const auto& c : cases) {
    writeTable(c.before);
    EXPECT_EQ(sorted(c.letters), c.after) << c.what;
  }
}

TEST_F(SortFlsearchTest, WithoutTheFileNothingIsWritten) {
  sortFlsearchCommand("N");
  EXPECT_EQ(bbs.screen.text(), kHeading + "FLSEARCH.BBS not found.\r\n\r\n");
  EXPECT_FALSE(fixture::hostFileExists(table()));
}

TEST_F(SortFlsearchTest, NoArgumentOrAQuestionMarkShowsTheHelp) {
  const auto r = records({{"B", 1}, {"A", 1}});
  writeTable(r[0] + r[1]);
  // A question mark wins even beside a valid letter; the table is out of order, so a sort would
  // show.
  for (const char* argument : {"", "?", "N?"}) {
    EXPECT_EQ(sorted(argument), r[0] + r[1]) << argument;
    EXPECT_EQ(bbs.screen.text(), kHeading + "SORTFLSEARCH letters\r\n\r\n") << argument;
  }
}

TEST_F(SortFlsearchTest, AFailureAtAnySingleStepLeavesTheTableWhole) {
  const auto r = records({{"B", 1}, {"A", 1}, {"C", 1}});
  const std::string before = r[0] + r[1] + r[2];
  const unsigned kinds = fault_op::kWrite | fault_op::kRename | fault_op::kRemove | fault_op::kClose |
                         fault_op::kCreate | fault_op::kSetStamp | fault_op::kSync;
  writeTable(before);
  bbs.fake.reset();
  dispatchCommand("SORTFLSEARCH N");
  // The fault-free run gives the number of operations that can fail; the loop then fails each in
  // turn.
  const int operations = bbs.fake.count(kinds);
  for (int nth = 1;; ++nth) {
    writeTable(before);
    bbs.screen.clear();
    bbs.fake.reset();
    bbs.fake.failAt(kinds, nth);
    int status = 0;
    try {
      dispatchCommand("SORTFLSEARCH N");
    } catch (const ProgramExit& exit) {
      status = exit.status;
    }
    // No fault struck, so nth is past the last operation and this run completed; its sorted table
    // is checked after the loop.
    if (!bbs.fake.failed()) break;
    EXPECT_EQ(status, 1) << nth;
    // The last step flushes the directory after the rename: the sorted table stands.
    EXPECT_EQ(fixture::readHostFile(table()), nth == operations ? r[1] + r[0] + r[2] : before) << nth;
    if (nth != operations) EXPECT_EQ(realEnv().fileStamp(table()), fixture::kListStamp) << nth;
    EXPECT_FALSE(fixture::hostFileExists(bbs.bbs.bbsDir() + ".flsearch.bbs.new")) << nth;
    EXPECT_TRUE(endsWith(bbs.screen.text(), " occurred in module FILES.  See manual for details.\r\n")) << nth;
  }
  bbs.fake.reset();
  EXPECT_EQ(fixture::readHostFile(table()), r[1] + r[0] + r[2]);
}

TEST_F(SortFlsearchTest, WaitsForAnotherRunHoldingTheTablesLockAndGivesUpHavingChangedNothing) {
  const auto r = records({{"B", 1}, {"A", 1}});
  writeTable(r[0] + r[1]);
  {
    fixture::HeldDirectoryLock other(bbs.bbs.bbsDir());
    // Without the lock really held, the command would simply sort and the test would prove
    // nothing.
    ASSERT_TRUE(other.taken());
    EXPECT_THROW(sortFlsearchCommand("N"), ProgramExit);
  }
  EXPECT_EQ(bbs.screen.text(), kHeading + "Gave up waiting for another run of ktool to finish with the file area table " +
                                   bbs.bbs.bbsDir() + "flsearch.bbs: nothing was changed.\r\n");
  EXPECT_EQ(fixture::readHostFile(table()), r[0] + r[1]);
  // The other lock ended with its block, so the same command now succeeds.
  EXPECT_EQ(sorted("N"), r[1] + r[0]);
}

}  // namespace
}  // namespace kt
