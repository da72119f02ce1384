// ktool run again and again while a real DOS program in DOSBox appends a few
// thousand upload entries to the list it works on, one line at a time, the
// way DOS programs append (open, seek to the end, write, close), taking no
// lock: every entry the node appends is kept, once and whole.
//
// A node that takes no lock ktool can see has, at each rewrite, up to two
// lines in flight that no rewrite can be sure of: one it opened in the old
// list before the rename and writes after the rewrite's last look at it, and
// one whose seek comes before the rewrite appends (after the rename) the lines
// it took in, and whose write comes after, so that it lands over them. DOSBox
// writes a line that crosses a 4 KiB block of the file in two pieces, so such
// a write can spoil the line it lands on and the next and leave pieces of
// lines. So each rewrite may cost up to four of the node's lines and leave two
// stray pieces; nothing else may be lost, doubled or cut. (The node process
// tests beside this one allow nothing of the kind.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "process/live_node_bbs.h"
#include "support/dos_node.h"
#include "support/host_files.h"
#include "support/kept_pieces.h"

namespace kt::fixture {
namespace {

constexpr int kLines = 3000;
constexpr int kMostRuns = 40;
// Entries that make the list long, so that every rewrite takes a while.
constexpr int kFillerEntries = 20000;
constexpr int kLinesLostPerRewrite = 4;
constexpr int kStrayPiecesPerRewrite = 2;

class DosNodeProcess : public LiveNodeBbs {
 protected:
  void SetUp() override {
    const std::string missing = dosNodeToolsMissing();
    if (!missing.empty()) GTEST_SKIP() << "No DOS node to run beside ktool: " << missing;
    LiveNodeBbs::SetUp();
    writeHostFile(uploads() + "FILLER.ZIP", "");
    std::string filler;
    for (int number = 1; number <= kFillerEntries; ++number) {
      filler_.push_back(fileListEntry("FILLER.ZIP", "00", "Filler entry " + std::to_string(number)));
      filler += filler_.back() + "\r\n";
    }
    appendHostFile(list(), filler);
  }

  // Runs `arguments` (`beforeEachRun` first each time) while the DOS node
  // appends, until it is done or kMostRuns runs are over; returns the runs.
  int runBesideDosNode(const std::vector<std::string>& arguments, const std::function<void()>& beforeEachRun = {}) {
    DosNode node(KTOOL_SOURCE_DIR "/tests/dosnode/appendln.asm", uploads(), "FILES.BBS", kLines);
    EXPECT_TRUE(node.waitUntilAppending()) << "the DOS node never appended";
    int runs = 0;
    for (; runs < kMostRuns && node.running(); ++runs) {
      if (beforeEachRun) beforeEachRun();
      runWell(arguments);
    }
    const DosNodeReport report = node.finish();
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(report.written, kLines);
    return runs;
  }

  // The list holds `before` and the node's lines, within what a node that
  // takes no lock may lose at each of `rewrites` rewrites.
  void expectKept(const std::vector<std::string>& before, int rewrites) {
    KeptPieces kept{.mustStay = before};
    kept.mustStay.insert(kept.mustStay.end(), filler_.begin(), filler_.end());
    for (int number = 1; number <= kLines; ++number) kept.mustStay.push_back(DosNode::line(number));
    const KeptPiecesFaults faults = checkKept(fileListEntriesOf(readHostFile(list())), kept);
    int nodeLinesLost = 0;
    for (const std::string& piece : faults.missing) {
      if (piece.find("Uploaded by a DOS node") == std::string::npos) {
        ADD_FAILURE() << "lost a line that was there before: " << piece;
      } else {
        ++nodeLinesLost;
      }
    }
    const std::string details = std::to_string(rewrites) + " rewrites\n" + faults.text();
    RecordProperty("node_lines_lost", nodeLinesLost);
    RecordProperty("stray_pieces", static_cast<int>(faults.unexpected.size()));
    EXPECT_LE(nodeLinesLost, kLinesLostPerRewrite * rewrites) << details;
    EXPECT_LE(faults.unexpected.size(), static_cast<std::size_t>(kStrayPiecesPerRewrite * rewrites)) << details;
    EXPECT_TRUE(faults.doubled.empty()) << details;
    EXPECT_EQ(faults.fault, "") << details;
  }

  std::vector<std::string> entriesKeptWithGone() const {
    std::vector<std::string> entries = entriesKept();
    entries.push_back(fileListEntry("GONE.ZIP", "05", "gone") + "\r\n >more on it");
    return entries;
  }

  std::vector<std::string> filler_;
};

TEST_F(DosNodeProcess, DISABLED_SortFilesKeepsTheUploadsOfADosNode) {
  const int runs = runBesideDosNode({"SORTFILES", "UPLOADS"});
  expectKept(entriesKeptWithGone(), runs);
}

TEST_F(DosNodeProcess, DISABLED_PackFilesKeepsTheUploadsOfADosNode) {
  for (int number = 1; number <= kLines; ++number) writeHostFile(uploads() + DosNode::line(number).substr(0, 11), "");
  listFilesToTakeAway(kMostRuns);
  int taken = 0;
  const int runs = runBesideDosNode({"PACKFILES", "UPLOADS"}, [&] { takeAway(++taken); });
  std::vector<std::string> before = entriesKept();
  for (int number = taken + 1; number <= kMostRuns; ++number) before.push_back(entryOfLeaving(number));
  expectKept(before, runs);
}

TEST_F(DosNodeProcess, DISABLED_FdCountKeepsTheUploadsOfADosNode) {
  const std::string log = onDrive("LOGS/FD.LOG");
  writeHostFile(log, "");
  int sends = 0;
  const int runs = runBesideDosNode({"FDCOUNT", "C:\\LOGS\\FD.LOG"}, [&] {
    appendHostFile(log, "+ 21 Dec 03:10:11 XMIT  Sent C:\\FILES\\UPLOADS\\A.ZIP; x\r\n");
    ++sends;
  });
  std::vector<std::string> before = entriesKeptWithGone();
  before[1] = fileListEntry("A.ZIP", (2 + sends < 10 ? "0" : "") + std::to_string(2 + sends), "ay");
  expectKept(before, runs);
}

}  // namespace
}  // namespace kt::fixture
