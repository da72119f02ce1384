/*
 * Drives batches of two or three list rewrites, too few to be committed by add() itself, so that
 * the lists stay old until commitAll() or settle() is called. The tests then compare the lists'
 * bytes, the names in the directory and the captured screen text. A failed rename in the middle of
 * a batch shows where the line between new and old lists, and between shown and dropped text, must
 * fall.
 */
#include "fileareas/list_rewrite_batch.h"

#include <gtest/gtest.h>

#include "common/output_channel.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

struct ListRewriteBatchTest : testing::Test {
  std::unique_ptr<LiveRewrite> rewriteOf(const std::string& name, const std::string& bytes) {
    // The work outlives this call and may run more than once, so it holds its own copy of the
    // bytes.
    return std::make_unique<LiveRewrite>(dir / name,
                                         [bytes](std::string_view, FileRewrite& target) { target.write(bytes); });
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) result.push_back(entry.path().filename());
    std::sort(result.begin(), result.end());
    return result;
  }
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
};

TEST_F(ListRewriteBatchTest, AFailurePuttingAListInPlaceLeavesTheListsBeforeItNewAndTheRestOld) {
  for (const char* name : {"A.BBS", "B.BBS", "C.BBS"}) dir.write(name, "old");
  {
    ListRewriteBatch batch;
    for (const char* name : {"A.BBS", "B.BBS", "C.BBS"}) batch.add(dir / name, rewriteOf(name, "new"));
    EXPECT_EQ(dir.read("A.BBS"), "old");
    // Lists are renamed in the order they were added, so the second rename is that of B.BBS; C.BBS
    // is then not tried.
    fake.failAt(fault_op::kRename, 2);
    EXPECT_THROW(batch.commitAll(), DosError);
  }
  EXPECT_EQ(dir.read("A.BBS"), "new");
  EXPECT_EQ(dir.read("B.BBS"), "old");
  EXPECT_EQ(dir.read("C.BBS"), "old");
  // The failed commit drops the waiting rewrites, and their new files must go with them.
  EXPECT_EQ(names(), (std::vector<std::string>{"A.BBS", "B.BBS", "C.BBS"}));
}

TEST_F(ListRewriteBatchTest, AListReadAgainGetsItsWaitingNewVersionFirst) {
  dir.write("FILES.BBS", "old");
  ListRewriteBatch batch;
  batch.add(dir / "FILES.BBS", rewriteOf("FILES.BBS", "first"));
  // The other spelling must give the same listKey, or the first version would still be waiting
  // when the second is added.
  batch.settle(dir / "files.bbs");
  EXPECT_EQ(dir.read("FILES.BBS"), "first");
  batch.add(dir / "FILES.BBS", rewriteOf("FILES.BBS", "second"));
  batch.commitAll();
  EXPECT_EQ(dir.read("FILES.BBS"), "second");
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(ListRewriteBatchTest, WhatTheWorkFoundIsShownOnceItsListIsInPlaceInOrderWithTheLinesBetween) {
  ScreenCapture screen;
  for (const char* name : {"A.BBS", "B.BBS"}) dir.write(name, "old\r\n");
  ListRewriteBatch batch;
  // Nothing is waiting yet, so this goes straight to the screen.
  batch.show("first\r\n");
  int runs = 0;
  std::string found;
  // The work runs again when a node changes the list while it is done: the last run's finding is shown.
  batch.add(dir / "A.BBS",
            std::make_unique<LiveRewrite>(dir / "A.BBS",
                                          [&](std::string_view source, FileRewrite& target) {
                                            // Stands in for a node writing to the list during the
                                            // first run, which makes that run's result stale.
                                            if (++runs == 1) dir.write("A.BBS", "changed\r\n");
                                            found = source;
                                            target.write(source);
                                          }),
            {}, [&] { writeLine("A found " + found); });
  // Held back until B.BBS is added, then kept with that list as the text to show before its own.
  batch.show("between\r\n");
  batch.add(dir / "B.BBS", rewriteOf("B.BBS", "new\r\n"), {}, [&] { writeLine("B done\r\n"); });
  batch.show("last\r\n");
  EXPECT_EQ(screen.text(), "first\r\n");
  batch.commitAll();
  EXPECT_EQ(screen.text(), "first\r\nA found changed\r\nbetween\r\nB done\r\nlast\r\n");
  // One change leads to exactly one further run.
  EXPECT_EQ(runs, 2);
}

TEST_F(ListRewriteBatchTest, AFailureShowsWhatTheListsInPlaceFoundAndTheLinesUpToTheFirstNotInPlace) {
  ScreenCapture screen;
  for (const char* name : {"A.BBS", "B.BBS"}) dir.write(name, "old");
  {
    ListRewriteBatch batch;
    batch.add(dir / "A.BBS", rewriteOf("A.BBS", "new"), {}, [] { writeLine("A done\r\n"); });
    batch.show("B next\r\n");
    batch.add(dir / "B.BBS", rewriteOf("B.BBS", "new"), {}, [] { writeLine("B done\r\n"); });
    // Belongs after B.BBS, which never gets in place, so the failed commit discards it and the
    // batch's destructor has nothing left to show.
    batch.show("after B\r\n");
    fake.failAt(fault_op::kRename, 2);
    EXPECT_THROW(batch.commitAll(), DosError);
  }
  // With one list in place, A.BBS shows its finding; for B.BBS only the text leading up to it
  // appears, not its own callback's.
  EXPECT_EQ(screen.text(), "A done\r\nB next\r\n");
  EXPECT_EQ(dir.read("A.BBS"), "new");
  EXPECT_EQ(dir.read("B.BBS"), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"A.BBS", "B.BBS"}));
}

}  // namespace
}  // namespace kt
