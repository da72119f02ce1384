/*
 * Runs appends on files in a scratch directory, through an environment that can fail or kill a
 * chosen operation. The recovery tests let a killed child run leave a real record, lay the bytes a
 * power failure could leave over the list, and then call finishInterruptedAppend in the parent.
 * Results are judged by the list's bytes, its stamp and the names left in the directory, and a
 * repeated append shows that the lines do not go in twice.
 */
#include "fileareas/list_append.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/killed_run.h"

namespace kt {
namespace {

const DateTime kOldStamp{1993, 11, 30, 22, 10, 4};
const DateTime kNewStamp{1994, 1, 2, 3, 4, 6};
// Two lines of nine bytes each, 18 in all. The runs of NUL bytes in the cut-off cases are sized to
// match, so a new length here must be carried over there.
const std::string kLines = "B.ZIP y\r\nC.ZIP z\r\n";

struct ListAppendTest : testing::Test {
  std::string list() const { return dir / "FILES.BBS"; }
  void writeList(const std::string& bytes, const DateTime& stamp = kOldStamp) {
    dir.write("FILES.BBS", bytes);
    // Stamped after the write, which itself moves the stamp to the present.
    realEnv().setFileStamp(list(), stamp);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) found.push_back(entry.path().filename());
    // Directory order is unspecified, and the tests compare whole vectors.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Appends kLines to a list holding `bytes`, killed as the lines are about to
  // go in: the record of the append stands, the list is as it was.
  void killedAppending(const std::string& bytes) {
    writeList(bytes);
    fake.reset();
    fake.killAt(fault_op::kWrite, 2);  // the record's bytes, then the append's
    // The status proves that the kill fired; a run that ended normally would leave no record to
    // recover from. The ASSERT macros need this helper to return void.
    ASSERT_EQ(fixture::runInChild([&] { appendListLines(list(), kLines); }), FaultInjectingEnv::kKilledStatus);
    fake.reset();
    ASSERT_EQ(names(), (std::vector<std::string>{".FILES.BBS.append", "FILES.BBS"}));
    ASSERT_EQ(dir.read("FILES.BBS"), bytes);
  }
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  // Declared after fake, which it refers to, and so destroyed before it.
  ScopedEnv useFake{fake};
};

TEST_F(ListAppendTest, AppendsOnceKeepingTheStampAndLeavesNothingBeside) {
  // The last line is open, so a CR LF has to go in ahead of kLines.
  writeList("A.ZIP x");
  EXPECT_TRUE(appendListLines(list(), kLines));
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP x\r\n" + kLines);
  EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp);
  EXPECT_FALSE(appendListLines(list(), kLines));
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP x\r\n" + kLines);
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ListAppendTest, LinesTheListHoldsAreNotAddedAgain) {
  // A bare LF or CR ends a line as CR LF does, and an open last line counts as whole. Only entire
  // neighbouring lines match: XB, CD, or an X between B and C spoils the run.
  const struct {
    const char* list;
    const char* lines;
    bool held;
  } cases[] = {
      {"A\r\nB\r\nC\r\n", "B\r\nC\r\n", true},  {"A\r\nB\r\nC", "B\r\nC\r\n", true},
      {"A\nB\rC\r\n", "B\r\nC\r\n", true},       {"A\r\nB\r\nX\r\nC\r\n", "B\r\nC\r\n", false},
      {"A\r\nXB\r\nC\r\n", "B\r\nC\r\n", false}, {"A\r\nB\r\nCD\r\n", "B\r\nC\r\n", false},
      {"A\r\n\x1a" "B\r\nC\r\n", "B\r\nC\r\n", false}, {"", "B\r\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(holdsLines(c.list, c.lines), c.held) << c.list;
}

// What a power failure may leave of the append (the record made durable
// first), and what the next run makes of it.
TEST_F(ListAppendTest, ARunCutOffInTheAppendIsPutRightByTheNext) {
  using namespace std::string_literals;
  const std::string whole = "A.ZIP x\r\n" + kLines;
  const struct {
    const char* what;
    std::string before, left, after;
    // False where other content has replaced the list: the record goes, but the bytes and
    // kNewStamp stay.
    bool stampBack;
  } cases[] = {
      {"nothing went in", "A.ZIP x\r\n", "A.ZIP x\r\n", "A.ZIP x\r\n", true},
      {"the lines went in whole", "A.ZIP x\r\n", whole, whole, true},
      {"their page never reached the disk", "A.ZIP x\r\n", "A.ZIP x\r\n" + std::string(18, '\0'), whole, true},
      {"the list ends inside them", "A.ZIP x\r\n", "A.ZIP x\r\nB.ZIP y\r\nC.Z", whole, true},
      {"a first page lost, a second kept", "A.ZIP x\r\n", "A.ZIP x\r\n"s + std::string(9, '\0') + "C.ZIP z\r\n", whole,
       true},
      {"a node's line behind them", "A.ZIP x\r\n", "A.ZIP x\r\n" + std::string(18, '\0') + "N.ZIP n\r\n",
       whole + "N.ZIP n\r\n", true},
      {"a node's line before them", "A.ZIP x\r\n", "A.ZIP x\r\nN.ZIP n\r\n" + kLines, "A.ZIP x\r\nN.ZIP n\r\n" + kLines,
       true},
      {"the end marker's drop lost", "A.ZIP x\x1a", "A.ZIP x\x1a" + std::string(18, '\0'), whole, true},
      {"the end marker dropped, nothing in", "A.ZIP x\x1a", "A.ZIP x", "A.ZIP x", true},
      {"rewritten since by another command", "A.ZIP x\r\n", "C.ZIP z\r\nA.ZIP x\r\n", "C.ZIP z\r\nA.ZIP x\r\n", false},
  };
  for (const auto& c : cases) {
    killedAppending(c.before);
    // The newer stamp makes it visible whether recovery put kOldStamp back.
    writeList(c.left, kNewStamp);
    finishInterruptedAppend(list());
    EXPECT_EQ(dir.read("FILES.BBS"), c.after) << c.what;
    EXPECT_EQ(realEnv().fileStamp(list()), c.stampBack ? kOldStamp : kNewStamp) << c.what;
    EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"}) << c.what;
    // The next append finds the lines there, or adds them the once.
    appendListLines(list(), kLines);
    if (c.stampBack) {
      // Where recovery left the lines out, the append must add them; where they are in, it must
      // change nothing. The second comparison serves the dropped end marker, whose after lacks the
      // byte 26 of its before.
      EXPECT_EQ(dir.read("FILES.BBS"), c.after == c.before || c.after == "A.ZIP x" ? whole : c.after) << c.what;
    }
  }
}

TEST_F(ListAppendTest, ARecordCutShortMeansNothingWentIn) {
  killedAppending("A.ZIP x\r\n");
  const std::string record = dir.read(".FILES.BBS.append");
  dir.write(".FILES.BBS.append", record.substr(0, record.size() - 3));
  finishInterruptedAppend(list());
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP x\r\n");
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ListAppendTest, AFailureAtAnyStepLeavesTheListAsItWasOrWholeAndTheNextRunFinishes) {
  const unsigned kinds = fault_op::kMutating | fault_op::kSync;
  // The fault moves one mutating or sync step further with each pass, until a pass meets none.
  int nth = 1;
  for (;; ++nth) {
    writeList("A.ZIP x\r\n");
    fake.reset();
    fake.failAt(kinds, nth);
    try {
      appendListLines(list(), kLines);
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), dos_error::kDiskFull) << nth;
    }
    // Read before reset(), which clears the way for a recovery without faults.
    const bool failed = fake.failed();
    fake.reset();
    if (!failed) break;
    const std::string now = dir.read("FILES.BBS");
    EXPECT_TRUE(now == "A.ZIP x\r\n" || now == "A.ZIP x\r\n" + kLines) << nth;
    // Old bytes must still carry the old stamp at once; with the new lines in, the stamp is only
    // required after the recovery below.
    if (now == "A.ZIP x\r\n") {
      EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp) << nth;
    }
    finishInterruptedAppend(list());
    appendListLines(list(), kLines);
    EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP x\r\n" + kLines) << nth;
    EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp) << nth;
    EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"}) << nth;
  }
  // Keeps the loop from passing by ending early: a break at nth 9 means that steps 1 to 8 each
  // failed once.
  EXPECT_GT(nth, 8);
}

}  // namespace
}  // namespace kt
