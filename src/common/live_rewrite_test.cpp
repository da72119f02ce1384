/*
 * Drives LiveRewrite with a work that sorts a small list, while a node, played by plain system
 * calls or by dir.write, changes the file at a chosen moment. The constructor does the first run
 * of the work, so a change made during it is met by the look in prepare(), which commit() calls.
 * Tests that need a write between the rename and takeInLateLines() call the steps of commit() one
 * by one. The fixture's run count tells work done again from lines merely added behind it.
 */
#include "common/live_rewrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "common/directory_sync.h"
#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/text_file.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/killed_run.h"

namespace kt {
namespace {

// Far in the past, so a stamp set by a write during the test cannot be mistaken for it.
const DateTime kOldStamp{1993, 11, 30, 22, 10, 4};

// A node's append: open, write one line at the end, close. Straight through the
// system, as another program would (the Env is not shared between threads).
void nodeAppends(const std::string& path, std::string_view line) {
  // O_APPEND puts the write at whatever the end is by then. Without O_CREAT the file must be there
  // already, so the path may at no moment be without a file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  ::close(fd);
}

// Gives every line a CR LF, the last one too; a list already sorted and ended that way comes out
// byte for byte the same.
std::string sortedLines(std::string_view bytes) {
  std::vector<std::string> lines = splitTextLines(bytes);
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct LiveRewriteTest : testing::Test {
  LiveRewriteTest() {
    dir.write("FILES.BBS", "C.ZIP\r\nA.ZIP\r\n");
    realEnv().setFileStamp(list(), kOldStamp);
  }
  std::string list() const { return dir / "FILES.BBS"; }
  // Sorts the list; `duringWork` runs inside the given runs of the work, as
  // a node writing while the command works.
  RewriteWork sorting(std::function<void(int run)> duringWork = {}) {
    // The lambda counts in the fixture through `this`. The count goes up before the hook is
    // called, so the hook sees 1 for the run in the constructor.
    return [this, duringWork](std::string_view source, FileRewrite& target) {
      ++runs;
      if (duringWork) duringWork(runs);
      target.write(sortedLines(source));
    };
  }
  testing_platform::ScratchDir dir;
  // useFake is declared after fake and so is destroyed before it.
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
  ScreenCapture screen;
  int runs = 0;
};

TEST_F(LiveRewriteTest, AnUntouchedSourceIsRewrittenOnceWithItsStamp) {
  LiveRewrite rewrite(list(), sorting());
  rewrite.commit();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\n");
  EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp);
  EXPECT_EQ(runs, 1);
}

TEST_F(LiveRewriteTest, AWorkThatChangesNothingWritesNothing) {
  dir.write("FILES.BBS", "A.ZIP\r\nC.ZIP\r\n");
  realEnv().setFileStamp(list(), kOldStamp);
  // The count below is to cover the rewrite alone, so it starts after the set-up.
  fake.reset();
  LiveRewrite rewrite(list(), sorting());
  rewrite.commit();
  EXPECT_TRUE(rewrite.unchanged());
  EXPECT_EQ(fake.count(fault_op::kMutating | fault_op::kSync), 0);
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\n");
  EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp);
}

TEST_F(LiveRewriteTest, ANewVersionThatIsTheOldOneCutShortIsWritten) {
  dir.write("FILES.BBS", "A.ZIP\r\nC.ZIP\r\nX\r\n");
  // Both pieces equal the old bytes at their place: 7 + 7 = 14 of the 17 bytes. Only the missing
  // last 3 tell the versions apart, so comparing piece by piece is not enough.
  LiveRewrite rewrite(list(), [](std::string_view source, FileRewrite& target) {
    target.write(source.substr(0, 7));
    target.write(source.substr(7, 7));
  });
  rewrite.commit();
  EXPECT_FALSE(rewrite.unchanged());
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\n");
}

TEST_F(LiveRewriteTest, LinesANodeAppendsWhileTheWorkIsDoneAreTakenIntoTheWork) {
  // B.ZIP arrives after run 1 got its source. The first look in prepare() finds it, run 2 sorts it
  // in, and the second look finds nothing new.
  LiveRewrite rewrite(list(), sorting([&](int run) {
                        if (run == 1) nodeAppends(list(), "B.ZIP\r\n");
                      }));
  rewrite.commit();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nB.ZIP\r\nC.ZIP\r\n");
  EXPECT_EQ(runs, 2);
}

TEST_F(LiveRewriteTest, LinesThatAreNewAnywayAreKeptAsTheyAreBehindTheWork) {
  // The same append, but prepare() stops at the first look; takeInLateLines() then adds B.ZIP
  // behind the sorted lines, hence the order A, C, B after one run.
  LiveRewrite rewrite(list(), sorting([&](int run) {
                        if (run == 1) nodeAppends(list(), "B.ZIP\r\n");
                      }),
                      AppendedLines::kKeepAsTheyAre);
  rewrite.commit();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\nB.ZIP\r\n");
  EXPECT_EQ(runs, 1);
}

TEST_F(LiveRewriteTest, ANodeAppendingOnAndOnHasItsLastLinesKeptAsTheyAre) {
  // Runs 2 and 3 take in N1 and N2. The third look still finds an append, N3, but it is the last
  // attempt, so N3 is left for takeInLateLines().
  LiveRewrite rewrite(list(), sorting([&](int run) { nodeAppends(list(), "N" + std::to_string(run) + ".ZIP\r\n"); }));
  rewrite.commit();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\nN1.ZIP\r\nN2.ZIP\r\nN3.ZIP\r\n");
  EXPECT_EQ(runs, 3);
}

TEST_F(LiveRewriteTest, ASourceChangedInsideIsWorkedOnAgainAsItNowIs) {
  LiveRewrite rewrite(list(), sorting([&](int run) {
                        // As long as the old list (14 bytes), so the size alone does not show this
                        // change.
                        if (run == 1) dir.write("FILES.BBS", "Z.ZIP\r\nA.ZIP\r\n");
                      }));
  rewrite.commit();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nZ.ZIP\r\n");
  EXPECT_EQ(runs, 2);
}

TEST_F(LiveRewriteTest, ASourceThatKeepsChangingIsLeftAsItWasWithOneLine) {
  std::string last;
  LiveRewrite rewrite(list(), sorting([&](int run) {
                        // Differs from run to run, so all three looks find a change that is no
                        // append; the third ends in ProgramExit and the file keeps what run 3
                        // wrote, X3.ZIP first.
                        last = "X" + std::to_string(run) + ".ZIP\r\nA.ZIP\r\n";
                        dir.write("FILES.BBS", last);
                      }));
  try {
    rewrite.commit();
    ADD_FAILURE() << "no stop";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  EXPECT_EQ(dir.read("FILES.BBS"), last);
  EXPECT_EQ(screen.text(), list() + " keeps being changed by another program; left as it was.\r\n");
  // prepare() drops its target before it throws, and the half-way file must go with it.
  EXPECT_FALSE(dir.exists(".FILES.BBS.new"));
}

TEST_F(LiveRewriteTest, LinesWrittenIntoTheOldFileInTheMomentOfTheRenameAreTakenIn) {
  LiveRewrite rewrite(list(), sorting());
  // The descriptor stays with the old file when the rename gives its name to the new one, so the
  // write below lands where the path no longer leads.
  const int node = ::open(list().c_str(), O_WRONLY | O_APPEND);  // opened before the rename
  rewrite.putInPlace();
  ASSERT_EQ(::write(node, "LATE.ZIP\r\n", 10), 10);
  ::close(node);
  rewrite.takeInLateLines();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\nLATE.ZIP\r\n");
}

TEST_F(LiveRewriteTest, ANodeAppendingAtFullSpeedLosesNoLine) {
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread node([&] {
    while (!stop) nodeAppends(list(), "NODE" + std::to_string(written++) + ".ZIP\r\n");
  });
  for (int round = 0; round < 20; ++round) {
    LiveRewrite rewrite(list(), sorting());
    rewrite.commit();
  }
  stop = true;
  node.join();
  const std::vector<std::string> lines = splitTextLines(dir.read("FILES.BBS"));
  const std::multiset<std::string> kept(lines.begin(), lines.end());
  // The 2 lines of the set-up and one for each append. A multiset also shows a line taken in
  // twice, which a set would hide.
  EXPECT_EQ(kept.size(), 2u + written);
  for (int i = 0; i < written; ++i) EXPECT_EQ(kept.count("NODE" + std::to_string(i) + ".ZIP"), 1u) << i;
}

TEST_F(LiveRewriteTest, AFinishedRewriteOutlastsAPowerCutWithLateLinesAndAll) {
  fake.reset();
  fake.trackDurability();
  {
    LiveRewrite rewrite(list(), sorting());
    const int node = ::open(list().c_str(), O_WRONLY | O_APPEND);
    rewrite.putInPlace();
    // The order commit() keeps: rename, directory flushed, late lines. The node writes after the
    // flush, so its line depends on the sync in takeInLateLines().
    syncDirectoryOf(list());
    ASSERT_EQ(::write(node, "LATE.ZIP\r\n", 10), 10);
    ::close(node);
    rewrite.takeInLateLines();
  }
  fake.cutPowerNow();
  EXPECT_EQ(dir.read("FILES.BBS"), "A.ZIP\r\nC.ZIP\r\nLATE.ZIP\r\n");
}

TEST_F(LiveRewriteTest, APowerCutAtAnyStepLeavesTheOldListOrTheNewOneWhole) {
  const unsigned kinds = fault_op::kMutating | fault_op::kSync;
  const std::string before = dir.read("FILES.BBS");
  fake.reset();
  {
    // An undisturbed run gives the finished list and the number of steps at which the loop below
    // can cut.
    LiveRewrite rewrite(list(), sorting());
    rewrite.commit();
  }
  const std::string after = dir.read("FILES.BBS");
  const int steps = fake.count(kinds);
  for (std::uint64_t seed : {0, 1, 2, 3, 4, 5}) {
    for (int nth = 1; nth <= steps; ++nth) {
      dir.write("FILES.BBS", before);
      realEnv().setFileStamp(list(), kOldStamp);
      std::filesystem::remove(dir / ".FILES.BBS.new");
      fake.reset();
      // The cut ends the process, so it happens in a child; the status proves that step nth was
      // really reached.
      EXPECT_EQ(fixture::runInChild([&] {
                  fake.powerCutAt(kinds, nth, seed);
                  LiveRewrite rewrite(list(), sorting());
                  rewrite.commit();
                }),
                FaultInjectingEnv::kKilledStatus)
          << seed << " " << nth;
      const std::string left = dir.read("FILES.BBS");
      EXPECT_TRUE(left == before || left == after) << seed << " " << nth;
      // The stamp is the old one whichever list is left, as the rewrite keeps it.
      EXPECT_EQ(realEnv().fileStamp(list()), kOldStamp) << seed << " " << nth;
      fake.reset();
      LiveRewrite again(list(), sorting());  // the restart: a stray new file of the cut run is no obstacle
      again.commit();
      // From the old list the restart sorts; from the new one it has nothing to change. Both must
      // end alike.
      EXPECT_EQ(dir.read("FILES.BBS"), after) << seed << " " << nth;
    }
  }
}

TEST_F(LiveRewriteTest, ASourceReadFromTheFileCacheIsToldChangedOrAppendedToByItsStatus) {
  // With kKeepAsTheyAre only the append gets by with one run; the other two must still have the
  // work done again.
  const struct {
    const char* what;
    std::function<void()> node;
    std::string left;
    int runs;
  } cases[] = {
      {"appended", [&] { nodeAppends(list(), "B.ZIP\r\n"); }, "A.ZIP\r\nC.ZIP\r\nB.ZIP\r\n", 1},
      {"changed inside", [&] { dir.write("FILES.BBS", "Z.ZIP\r\nA.ZIP\r\n"); }, "A.ZIP\r\nZ.ZIP\r\n", 2},
      {"replaced", [&] {
         dir.write("OTHER.BBS", "Y.ZIP\r\nB.ZIP\r\n");
         // Puts a different file of the same length under the name, while the rewrite still holds
         // the old one.
         std::filesystem::rename(dir / "OTHER.BBS", list());
       }, "B.ZIP\r\nY.ZIP\r\n", 2},
  };
  for (const auto& c : cases) {
    dir.write("FILES.BBS", "C.ZIP\r\nA.ZIP\r\n");
    // The cases share one fixture, so each starts its own count.
    runs = 0;
    LiveRewrite rewrite(list(), sorting([&](int run) {
                          if (run == 1) c.node();
                        }),
                        AppendedLines::kKeepAsTheyAre, RewriteStamp::kKeepOld, SourceReading::kMappedGrowsOnly);
    rewrite.commit();
    EXPECT_EQ(dir.read("FILES.BBS"), c.left) << c.what;
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

}  // namespace
}  // namespace kt
