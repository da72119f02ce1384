/*
 * Drives a rewrite of three small files through a fault-injecting environment and compares the
 * whole directory, as one string, with the states that are allowed. A clean run first counts the
 * steps that change or flush something; the same rewrite then fails, or is killed, at each of
 * those steps in turn, and finishInterruptedRewrite must lead back to one whole family. Each round
 * starts from writeOld, since the round before may have left either family.
 */
#include "users/user_base_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/output_channel.h"
#include "common/text_file.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using fixture::hostFileExists;
using fixture::readHostFile;
using fixture::writeHostFile;

constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;

struct RewriteTest : ::testing::Test {
  RewriteTest() : dir(fixture::makeTempDir("ktool-rewrite-") + "/") {}
  ~RewriteTest() override { fixture::removeHostTree(dir); }

  // c.dat has no backup path, so even kKeep replaces it in one rename, while a.dat and b.dat take
  // two each.
  RewritePlan plan(Backups backups) const {
    return {dir + ".family.rewrite", "TEST",
            {{dir + "a.dat", dir + "a.bak"}, {dir + "b.dat", dir + "b.bak"}, {dir + "c.dat", ""}}, backups};
  }
  // a.dat becomes "new a", b.dat "new b", c.dat empty.
  static void writeNew(std::vector<FileAppender>& out) {
    out[0].append("new a");
    out[1].append("new ");
    out[1].append("b");
  }
  // a.bak is the stale backup that step 1 deletes; b.dat has none. A.NEW resembles a new file but
  // lacks the hidden name, so it must outlive each rewrite.
  void writeOld() const {
    fixture::removeHostTree(dir);
    fixture::makeHostDirs(dir);
    writeHostFile(dir + "a.dat", "old a");
    writeHostFile(dir + "b.dat", "old b");
    writeHostFile(dir + "c.dat", "old c");
    writeHostFile(dir + "a.bak", "older a");
    writeHostFile(dir + "A.NEW", "the sysop's own");
  }
  // Every file of the directory, hidden ones included, with its bytes.
  std::string state() const {
    // directory_iterator promises no order, so the names are sorted to make two states comparable.
    // A leftover such as .a.dat.new adds an entry and breaks the comparison.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names) all += name + "=" + readHostFile(dir + name) + ";";
    return all;
  }
  std::vector<std::string> members() const { return {dir + "a.dat", dir + "b.dat", dir + "c.dat"}; }

  std::string dir;
  FaultInjectingEnv fault{realEnv()};
  ScopedEnv use{fault};
  ScreenCapture screen;
};

const std::string kOld = "A.NEW=the sysop's own;a.bak=older a;a.dat=old a;b.dat=old b;c.dat=old c;";
// A failure after step 1 finds a.bak already deleted. The data files are still whole, so this
// counts as the old family too.
const std::string kOldWithoutStaleBackup = "A.NEW=the sysop's own;a.dat=old a;b.dat=old b;c.dat=old c;";
const std::string kNewRemoved = "A.NEW=the sysop's own;a.dat=new a;b.dat=new b;c.dat=;";
const std::string kNewKept = "A.NEW=the sysop's own;a.bak=old a;a.dat=new a;b.bak=old b;b.dat=new b;c.dat=;";

TEST_F(RewriteTest, ReplacesTheFilesAndRemovesOrKeepsTheBackups) {
  for (Backups backups : {Backups::kKeep, Backups::kRemove}) {
    writeOld();
    std::string seenWhenWritten;
    // The expected state lists no .family.rewrite, so the marker must be gone by the time the
    // callback runs.
    rewriteThroughBackups(plan(backups), writeNew, [&] { seenWhenWritten = state(); });
    const std::string expected = backups == Backups::kKeep ? kNewKept : kNewRemoved;
    EXPECT_EQ(seenWhenWritten, expected);
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(finishInterruptedRewrite(plan(backups).markerPath, members()), InterruptedRewrite::kNone);
  }
}

TEST_F(RewriteTest, AFailedStepLeavesTheOldFilesOrADecisionTheNextRunCompletes) {
  for (Backups backups : {Backups::kKeep, Backups::kRemove}) {
    const std::string done = backups == Backups::kKeep ? kNewKept : kNewRemoved;
    writeOld();
    fault.reset();
    rewriteThroughBackups(plan(backups), writeNew);
    const int total = fault.count(kSteps);
    // decided counts the failures after the marker stands. kKeep has 2 renames to backups, 3 to
    // family names, the directory flush and the marker's removal: 7. kRemove lacks the 2 backup
    // renames: 5.
    int restored = 0, decided = 0;
    for (int n = 1; n <= total; ++n) {
      writeOld();
      fault.reset();
      fault.failAt(kSteps, n);
      EXPECT_THROW(rewriteThroughBackups(plan(backups), writeNew), DosError) << n;
      fault.reset();
      const std::string after = state();
      if (after == kOld || after == kOldWithoutStaleBackup) {
        ++restored;
        // kNone, not kUndone: the failed run has removed its own new files before throwing.
        EXPECT_EQ(finishInterruptedRewrite(plan(backups).markerPath, members()), InterruptedRewrite::kNone) << n;
      } else {
        ++decided;
        EXPECT_TRUE(hostFileExists(dir + ".family.rewrite")) << n << ": " << after;
        EXPECT_EQ(finishInterruptedRewrite(plan(backups).markerPath, members()), InterruptedRewrite::kCompleted);
        EXPECT_EQ(state(), done) << n;
      }
    }
    // Once the marker stands: the renames, the flush of the directory, the
    // marker's removal.
    EXPECT_EQ(decided, backups == Backups::kKeep ? 7 : 5);
    EXPECT_EQ(restored + decided, total);
  }
}

TEST_F(RewriteTest, AKillAtAnyStepLeavesTheOldFilesOrTheNewOnesAfterTheNextRun) {
  for (Backups backups : {Backups::kKeep, Backups::kRemove}) {
    const std::string done = backups == Backups::kKeep ? kNewKept : kNewRemoved;
    writeOld();
    fault.reset();
    rewriteThroughBackups(plan(backups), writeNew);
    const int total = fault.count(kSteps);
    int killed = 0;
    for (int n = 1; n <= total; ++n) {
      writeOld();
      fault.reset();
      fault.killAt(kSteps, n);
      // The kill ends only the child process; the parent then plays the next run on the directory
      // the child left behind.
      const int status = ::fixture::runInChild([&] { rewriteThroughBackups(plan(backups), writeNew); });
      fault.reset();
      ASSERT_EQ(status, FaultInjectingEnv::kKilledStatus) << n;
      ++killed;
      const InterruptedRewrite found = finishInterruptedRewrite(plan(backups).markerPath, members());
      const std::string after = state();
      EXPECT_TRUE(after == kOld || after == kOldWithoutStaleBackup || after == done) << n << ": " << after;
      // Only an answer that contradicts the files is ruled out. kNone is accepted with either
      // family, as the killed run may have left nothing to repair.
      if (after == done) EXPECT_NE(found, InterruptedRewrite::kUndone) << n;
      if (after != done) EXPECT_NE(found, InterruptedRewrite::kCompleted) << n;
    }
    EXPECT_EQ(killed, total);
  }
}

// Without its end line the marker is no decision, although its one rename could be carried out.
// The new file and the marker are removed, and a.bak stays.
TEST_F(RewriteTest, AMarkerCutOffWhileItWasWrittenDecidesNothing) {
  writeOld();
  writeHostFile(dir + ".a.dat.new", "new a");
  writeHostFile(dir + ".family.rewrite", "ktool rewrite\n.a.dat.new\ta.dat\t\n");  // no end line
  EXPECT_EQ(finishInterruptedRewrite(dir + ".family.rewrite", members()), InterruptedRewrite::kUndone);
  EXPECT_EQ(state(), kOld);

  // This time no marker exists at all; the hidden file is found through the member b.dat.
  writeHostFile(dir + ".b.dat.new", "half");
  EXPECT_EQ(finishInterruptedRewrite(dir + ".family.rewrite", members()), InterruptedRewrite::kUndone);
  EXPECT_EQ(state(), kOld);
}

TEST_F(RewriteTest, TheWriterReadsTheOldFilesWhileTheyStillStand) {
  writeOld();
  rewriteThroughBackups(plan(Backups::kRemove), [&](std::vector<FileAppender>& out) {
    out[0].append(readWholeFile(dir + "a.dat") + "+");
    out[1].append(std::string(FileAppender::kBufferSize + 10, 'x'));  // more than one buffer
    out[1].append("y");
  });
  EXPECT_EQ(readHostFile(dir + "a.dat"), "old a+");
  EXPECT_EQ(readHostFile(dir + "b.dat"), std::string(FileAppender::kBufferSize + 10, 'x') + "y");
  EXPECT_FALSE(hostFileExists(dir + "a.bak"));
}

TEST(RewriteNames, NewFilesTakeHiddenNamesBesideTheirFiles) {
  // The name starts after the last slash or backslash. Staying in the same directory keeps the
  // later rename within one file system.
  EXPECT_EQ(newFilePath("/bbs/users.bbs"), "/bbs/.users.bbs.new");
  EXPECT_EQ(newFilePath("C:\\BBS\\KUSERS.BBS"), "C:\\BBS\\.KUSERS.BBS.new");
}

TEST_F(RewriteTest, RefusesToDeleteABackupThatHoldsTheOnlyCopy) {
  writeOld();
  std::filesystem::remove(dir + "a.dat");
  // The plan says a.bak but the disk now has A.BAK, so the check must find the backup whatever its
  // case. kRemove would otherwise delete the last copy of a.dat's data.
  std::filesystem::rename(dir + "a.bak", dir + "A.BAK");
  const std::string before = state();
  try {
    rewriteThroughBackups(plan(Backups::kRemove), writeNew);
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kFileNotFound);
  }
  EXPECT_EQ(screen.text(), "A.DAT is missing but A.BAK exists: restore or delete A.BAK, then run TEST again.\r\n");
  EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace kt
