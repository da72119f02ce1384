/*
 * Runs whole-family rewrites in a temporary directory and compares every byte left there, while
 * steps are made to fail, the process is killed, or another writer changes the old files. One
 * undisturbed run counts the steps; loops then repeat the rewrite and disturb it at step 1, 2 and
 * so on. After a cut, finishInterruptedRewrite plays the next run and must bring back the whole
 * old family, complete the new one or refuse. The fixture's environment carries the fault settings
 * and the hook called before each step, so a test clears them before it uses the directory for
 * anything else.
 */
#include "users/user_base_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/output_channel.h"
#include "common/text_file.h"
#include "common/program_exit.h"
#include "platform/fault_env.h"
#include "support/host_files.h"
#include "support/killed_run.h"
#include "support/node_beside_env.h"
#include "users/rewrite_marker.h"

namespace kt {
namespace {

using fixture::hostFileExists;
using fixture::readHostFile;
using fixture::writeHostFile;

// The steps the failure and kill tests count and hit: changes to the disk and flushes. Opening an
// old file to read it is not meant to be among them.
constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;

// The declaration order of the members matters: `use` refers to `fault`, so `fault` must be built
// before it and outlive it.
struct RewriteTest : ::testing::Test {
  RewriteTest() : dir(fixture::makeTempDir("ktool-rewrite-") + "/") {}
  ~RewriteTest() override { fixture::removeHostTree(dir); }

  // c.dat has no backup path, so even under kKeep its new file replaces it in one rename. No
  // carryOver is given, so appended bytes go over unchanged.
  RewritePlan plan(Backups backups) const {
    return {dir + ".family.rewrite", "TEST",
            {{dir + "a.dat", dir + "a.bak"}, {dir + "b.dat", dir + "b.bak"}, {dir + "c.dat", ""}}, backups};
  }
  // a.dat becomes "new a", b.dat "new b", c.dat empty.
  static void writeNew(std::vector<FileAppender>& out) {
    // out[2] is left alone on purpose: a new file nobody writes to must still replace c.dat, as an
    // empty file. The two appends to out[1] must join into one "new b".
    out[0].append("new a");
    out[1].append("new ");
    out[1].append("b");
  }
  // Starts from an empty directory, so nothing of an earlier loop pass remains. Only a.dat has a
  // stale backup, and A.NEW belongs to no rewrite: it must come through each of them untouched.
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
    // Directory order is unspecified, so the names are sorted to make the text comparable. A dot
    // sorts before letters, so a leftover marker or hidden new file shows up at the front and
    // breaks the comparison with the constants below.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names) all += name + "=" + readHostFile(dir + name) + ";";
    return all;
  }
  std::vector<std::string> members() const { return {dir + "a.dat", dir + "b.dat", dir + "c.dat"}; }

  std::string dir;
  fixture::NodeBesideEnv fault{realEnv()};
  ScopedEnv use{fault};
  ScreenCapture screen;
};

const std::string kOld = "A.NEW=the sysop's own;a.bak=older a;a.dat=old a;b.dat=old b;c.dat=old c;";
// The old family after the stale a.bak was deleted, which happens before any new file is written.
// A rewrite stopped later than that can put back the family but not this backup.
const std::string kOldWithoutStaleBackup = "A.NEW=the sysop's own;a.dat=old a;b.dat=old b;c.dat=old c;";
const std::string kNewRemoved = "A.NEW=the sysop's own;a.dat=new a;b.dat=new b;c.dat=;";
const std::string kNewKept = "A.NEW=the sysop's own;a.bak=old a;a.dat=new a;b.bak=old b;b.dat=new b;c.dat=;";

TEST_F(RewriteTest, ReplacesTheFilesAndRemovesOrKeepsTheBackups) {
  for (Backups backups : {Backups::kKeep, Backups::kRemove}) {
    writeOld();
    std::string seenWhenWritten;
    // The state seen by the callback already equals the final one, so the marker must be gone
    // before whenWritten runs.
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
    // The undisturbed run gives the number of steps to try. It depends on the backups mode, as
    // kKeep needs two more renames, so it is counted anew for each mode.
    const int total = fault.count(kSteps);
    int restored = 0, decided = 0;
    for (int n = 1; n <= total; ++n) {
      writeOld();
      fault.reset();
      fault.failAt(kSteps, n);
      EXPECT_THROW(rewriteThroughBackups(plan(backups), writeNew), DosError) << n;
      // Takes the failure away before the next run is played; otherwise the recovery itself could
      // be hit.
      fault.reset();
      const std::string after = state();
      if (after == kOld || after == kOldWithoutStaleBackup) {
        ++restored;
        // kNone, not kUndone: a rewrite that fails before its decision must clean up after itself
        // and leave nothing for the next run.
        EXPECT_EQ(finishInterruptedRewrite(plan(backups).markerPath, members()), InterruptedRewrite::kNone) << n;
      } else {
        ++decided;
        // Any state other than the old family is allowed only while the marker stands, since the
        // marker is what lets the next run finish the renames.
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
      // The rewrite runs in a child process, because the kill ends the process without any cleanup
      // by the rewrite. The parent then looks at the directory the child left.
      const int status = ::fixture::runInChild([&] { rewriteThroughBackups(plan(backups), writeNew); });
      fault.reset();
      // The special status proves that the child died at the chosen step and did not finish or
      // fail in some other way.
      ASSERT_EQ(status, FaultInjectingEnv::kKilledStatus) << n;
      ++killed;
      const InterruptedRewrite found = finishInterruptedRewrite(plan(backups).markerPath, members());
      const std::string after = state();
      EXPECT_TRUE(after == kOld || after == kOldWithoutStaleBackup || after == done) << n << ": " << after;
      // With the new files in place the answer may be kCompleted, or kNone if the marker was
      // already gone. With the old ones it may be kUndone or kNone.
      if (after == done) EXPECT_NE(found, InterruptedRewrite::kUndone) << n;
      if (after != done) EXPECT_NE(found, InterruptedRewrite::kCompleted) << n;
    }
    EXPECT_EQ(killed, total);
  }
}

TEST_F(RewriteTest, AMarkerCutOffWhileItWasWrittenDecidesNothing) {
  writeOld();
  writeHostFile(dir + ".a.dat.new", "new a");
  // Without the closing "end" line the marker counts as incomplete, even though its one rename
  // line is readable. Both it and the hidden new file must go, and a.bak stays because no rewrite
  // ran here.
  writeHostFile(dir + ".family.rewrite", "ktool rewrite\n.a.dat.new\ta.dat\t\n");  // no end line
  EXPECT_EQ(finishInterruptedRewrite(dir + ".family.rewrite", members()), InterruptedRewrite::kUndone);
  EXPECT_EQ(state(), kOld);

  // The same without any marker: a hidden new file alone is found through the member paths and
  // removed.
  writeHostFile(dir + ".b.dat.new", "half");
  EXPECT_EQ(finishInterruptedRewrite(dir + ".family.rewrite", members()), InterruptedRewrite::kUndone);
  EXPECT_EQ(state(), kOld);
}

TEST_F(RewriteTest, TheWriterReadsTheOldFilesWhileTheyStillStand) {
  writeOld();
  rewriteThroughBackups(plan(Backups::kRemove), [&](std::vector<FileAppender>& out) {
    out[0].append(readWholeFile(dir + "a.dat") + "+");
    // One append larger than the buffer followed by a small one: the file must hold kBufferSize +
    // 11 bytes, with the "y" last.
    out[1].append(std::string(FileAppender::kBufferSize + 10, 'x'));  // more than one buffer
    out[1].append("y");
  });
  EXPECT_EQ(readHostFile(dir + "a.dat"), "old a+");
  EXPECT_EQ(readHostFile(dir + "b.dat"), std::string(FileAppender::kBufferSize + 10, 'x') + "y");
  EXPECT_FALSE(hostFileExists(dir + "a.bak"));
}

TEST(RewriteNames, NewFilesTakeHiddenNamesBesideTheirFiles) {
  // The dot goes in front of the file name, not the path, so the new file lands in the same
  // directory, where a rename can put it in place. Both slash and backslash end the directory
  // part.
  EXPECT_EQ(newFilePath("/bbs/users.bbs"), "/bbs/.users.bbs.new");
  EXPECT_EQ(newFilePath("C:\\BBS\\KUSERS.BBS"), "C:\\BBS\\.KUSERS.BBS.new");
}

TEST_F(RewriteTest, RefusesToDeleteABackupThatHoldsTheOnlyCopy) {
  writeOld();
  std::filesystem::remove(dir + "a.dat");
  // The plan names a.bak but the disk has A.BAK, so the backup must be found whatever its case.
  // Otherwise the rewrite would miss that it may hold the only copy of a.dat.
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

namespace kt {
namespace {

using fixture::appendHostFile;
using fixture::hostFileExists;
using fixture::readHostFile;
using fixture::writeHostFile;

// The steps of a rewrite, with the test directory taken off the names.
struct StepLog {
  void record(const std::string& what, const std::string& dir) {
    std::string step = what;
    // Only the first occurrence of the directory is cut out; steps that name no path, such as
    // "flush directory", are logged as they are.
    const std::size_t at = step.find(dir);
    if (at != std::string::npos) step.erase(at, dir.size());
    steps += step + "\n";
  }
  std::string steps;
};

TEST_F(RewriteTest, TheNamesOfTheNewFilesAndOfTheMarkerAreOnTheDiskBeforeTheFirstRename) {
  const struct {
    Backups backups;
    const char* renames;
  } cases[] = {
      {Backups::kRemove, "rename .a.dat.new\nrename .b.dat.new\nrename .c.dat.new\n"},
      {Backups::kKeep, "rename a.dat\nrename .a.dat.new\nrename b.dat\nrename .b.dat.new\nrename .c.dat.new\n"},
  };
  for (const auto& c : cases) {
    writeOld();
    StepLog log;
    // The hook holds a reference to `log`, which lives for one loop pass, so it is cleared before
    // the pass ends.
    fault.beforeStep = [&](int, const std::string& what) { log.record(what, dir); };
    rewriteThroughBackups(plan(c.backups), writeNew);
    fault.beforeStep = {};
    // Renames are logged by their source name: "rename a.dat" is the old file becoming its backup,
    // "rename .a.dat.new" the new one taking its place. The whole text is compared, so an extra or
    // a moved step fails too.
    EXPECT_EQ(log.steps, std::string("open a.dat\nopen b.dat\nopen c.dat\n"
                                     "remove a.bak\n"
                                     "create .a.dat.new\ncreate .b.dat.new\ncreate .c.dat.new\n"
                                     "flush directory\n"
                                     "create .family.rewrite\nflush directory\n") +
                             c.renames + "flush directory\nremove .family.rewrite\n");
  }
}

// A rewrite whose decision stands, cut off before its `nth` rename.
void cutOffBeforeRename(RewriteTest& test, Backups backups, int nth) {
  int renames = 0;
  test.fault.beforeStep = [&](int, const std::string& what) {
    // The hook runs before the step, so the nth rename does not happen and nth - 1 are done. With
    // kKeep and 3, a.dat is already new, a.bak holds the old one and b.dat is untouched.
    if (what.starts_with("rename ") && ++renames == nth) throw DosError(dos_error::kPermissionDenied, "cut off");
  };
  EXPECT_THROW(rewriteThroughBackups(test.plan(backups), RewriteTest::writeNew), DosError);
  test.fault.beforeStep = {};
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(hostFileExists(test.dir + ".family.rewrite"));
}

TEST_F(RewriteTest, TheNextRunPutsTheOldFilesBackWhenANewFileIsMissingOrAnOldOneChanged) {
  // Going back is possible while each old file still exists under its own name or as its backup.
  // In the third case a.dat is already new, so a.bak must be renamed back over it. In the last one
  // the append lands in a.bak, the file's name at that moment, and must return with it to a.dat.
  const struct {
    const char* what;
    Backups backups;
    int cutBeforeRename;
    std::function<void(const std::string& dir)> meanwhile;
    std::string after;
  } cases[] = {
      {"a new file lost before any rename", Backups::kRemove, 1,
       [](const std::string& dir) { std::filesystem::remove(dir + ".b.dat.new"); }, kOldWithoutStaleBackup},
      {"a new file lost after a backup rename", Backups::kKeep, 2,
       [](const std::string& dir) { std::filesystem::remove(dir + ".b.dat.new"); }, kOldWithoutStaleBackup},
      {"a new file lost while the backup holds the old file", Backups::kKeep, 3,
       [](const std::string& dir) { std::filesystem::remove(dir + ".b.dat.new"); }, kOldWithoutStaleBackup},
      {"a node changed an old file before any rename", Backups::kRemove, 1,
       [](const std::string& dir) { appendHostFile(dir + "b.dat", "+node"); },
       "A.NEW=the sysop's own;a.dat=old a;b.dat=old b+node;c.dat=old c;"},
      {"a node changed an old file after a backup rename", Backups::kKeep, 2,
       [](const std::string& dir) { appendHostFile(dir + "a.bak", "+node"); },
       "A.NEW=the sysop's own;a.dat=old a+node;b.dat=old b;c.dat=old c;"},
  };
  for (const auto& c : cases) {
    writeOld();
    cutOffBeforeRename(*this, c.backups, c.cutBeforeRename);
    c.meanwhile(dir);
    EXPECT_EQ(finishInterruptedRewrite(plan(c.backups).markerPath, members()), InterruptedRewrite::kUndone) << c.what;
    EXPECT_EQ(state(), c.after) << c.what;
  }
}

TEST_F(RewriteTest, ANewFileLostAfterOthersTookTheirPlacesWithoutBackupsIsRefused) {
  writeOld();
  // Cut before the second rename, a.dat is new and its old content is gone, as no backup was made.
  // With .b.dat.new lost as well, neither family can be made whole.
  cutOffBeforeRename(*this, Backups::kRemove, 2);
  std::filesystem::remove(dir + ".b.dat.new");
  const std::string before = state();
  screen.clear();
  try {
    finishInterruptedRewrite(plan(Backups::kRemove).markerPath, members());
    FAIL() << "not refused";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kFileNotFound);
  }
  EXPECT_EQ(screen.text(),
            "The new B.DAT of an interrupted rewrite is missing and other files already took its place: restore the "
            "files from a backup, then delete .family.rewrite.\r\n");
  // A refusal changes nothing, and the marker stays too, so the half-done state remains
  // recognizable until the sysop has dealt with it.
  EXPECT_EQ(state(), before);
}

TEST_F(RewriteTest, AMarkerOfAnOlderBuildIsCompletedAsThatBuildCompletedIt) {
  writeOld();
  std::filesystem::remove(dir + "a.bak");
  writeHostFile(dir + ".b.dat.new", "new b");
  writeHostFile(dir + "a.dat", "new a");  // renamed already
  // These lines have three fields and no note of what the old file was. The missing .a.dat.new is
  // therefore taken as already renamed, and only b.dat is still moved. c.dat is not listed and
  // stays old.
  writeHostFile(dir + ".family.rewrite", "ktool rewrite\n.a.dat.new\ta.dat\t\n.b.dat.new\tb.dat\t\nend\n");
  EXPECT_EQ(finishInterruptedRewrite(dir + ".family.rewrite", members()), InterruptedRewrite::kCompleted);
  EXPECT_EQ(state(), "A.NEW=the sysop's own;a.dat=new a;b.dat=new b;c.dat=old c;");
}

TEST(RewriteMarker, ReadsBackWhatItRecords) {
  FileStatus status;
  status.size = 158;
  // Nineteen digits ending in an odd one: the value survives only if it is written and read as a
  // 64-bit integer, not through a double.
  status.modifiedNanoseconds = 1'700'000'000'123'456'789;
  status.device = 2049;
  status.inode = 77;
  // The second entry is known to have no status, which is written as "-"; that differs from a line
  // without the fourth field, where nothing is known.
  const std::vector<Rename> renames = {{".USERS.BBS.new", "USERS.BBS", "USERS.BAK", {true, status}},
                                       {".NAMEIDX.BBS.new", "NAMEIDX.BBS", "", {true, std::nullopt}}};
  const std::string text = markerText(renames);
  EXPECT_EQ(text,
            "ktool rewrite\n.USERS.BBS.new\tUSERS.BBS\tUSERS.BAK\t158 1700000000123456789 2049 77\n"
            ".NAMEIDX.BBS.new\tNAMEIDX.BBS\t\t-\nend\n");
  const std::optional<std::vector<Rename>> read = parseMarker(text);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].backupName, "USERS.BAK");
  EXPECT_TRUE((*read)[0].source.known);
  EXPECT_EQ((*read)[0].source.status, status);
  EXPECT_TRUE((*read)[1].source.known);
  EXPECT_FALSE((*read)[1].source.status);
  // In turn: three numbers instead of four, only two fields, no end line, and a number that is not
  // one. Each must reject the whole marker, not just its line.
  for (const char* broken : {"ktool rewrite\na\tb\tc\t1 2 3\nend\n", "ktool rewrite\na\tb\nend\n",
                             "ktool rewrite\na\tb\tc\t-", "ktool rewrite\na\tb\tc\tx 2 3 4\nend\n"})
    EXPECT_FALSE(parseMarker(broken)) << broken;
}

// The work of the node tests: a.dat becomes "new " + what a.dat holds, saying so.
FamilyRewriteWork readingWork(const std::string& dir, int& attempts) {
  // `attempts` is captured by reference and must outlive the work. There is no read function; the
  // writer reads a.dat anew in each attempt, so its output shows which state it saw.
  return {{},
          [&attempts, dir](std::vector<FileAppender>& out) {
            ++attempts;
            writeLine("writing\r\n");
            out[0].append("new " + readWholeFile(dir + "a.dat"));
            out[1].append("new b");
          },
          [] { writeLine("written\r\n"); }};
}

TEST_F(RewriteTest, WhatANodeAppendsAtAnyMomentOfTheRewriteIsKeptOnce) {
  writeOld();
  int attempts = 0;
  rewriteThroughBackups(plan(Backups::kRemove), readingWork(dir, attempts));
  const int steps = fault.steps();
  for (int n = 1; n <= steps; ++n) {
    writeOld();
    fault.restartSteps();
    screen.clear();
    attempts = 0;
    fault.beforeStep = [&](int step, const std::string&) {
      // The step number matches once per rewrite, so the node appends once even if the work is
      // done again.
      if (step == n) appendHostFile(dir + "a.dat", "+node");
    };
    rewriteThroughBackups(plan(Backups::kRemove), readingWork(dir, attempts));
    fault.beforeStep = {};
    // The same bytes result on every path. Appended before the last look, "+node" is read by the
    // attempt that stands; later it is carried over, or, once the rename is done, it goes straight
    // into the new a.dat.
    EXPECT_EQ(state(), "A.NEW=the sysop's own;a.dat=new old a+node;b.dat=new b;c.dat=;") << "node at step " << n;
    // "writing" appears once even after two attempts, because the output of the attempt that was
    // given up is dropped.
    EXPECT_EQ(screen.text(), "writing\r\nwritten\r\n") << "node at step " << n;
    EXPECT_LE(attempts, 2) << n;
  }
}

TEST_F(RewriteTest, ARewriteThatANodeKeepsChangingStopsWithOneLineAndTheOldFiles) {
  writeOld();
  int attempts = 0;
  fault.beforeStep = [&](int, const std::string& what) {
    // Fires for each new file, so b.dat changes three times in every attempt and the look after
    // the writing never finds it at rest. No marker is ever created: 5 attempts of 3 creates leave
    // 15 plus signs.
    if (what.starts_with("create ")) appendHostFile(dir + "b.dat", "+");
  };
  try {
    rewriteThroughBackups(plan(Backups::kRemove), readingWork(dir, attempts));
    FAIL() << "not stopped";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  fault.beforeStep = {};
  EXPECT_EQ(attempts, kRewriteAttempts);
  EXPECT_EQ(screen.text(), "Nodes kept changing the user base while TEST read it: nothing was changed.\r\n");
  EXPECT_EQ(state(), "A.NEW=the sysop's own;a.dat=old a;b.dat=old b" + std::string(3 * kRewriteAttempts, '+') +
                         ";c.dat=old c;");  // a.bak was a stale backup, deleted at the start
}

TEST_F(RewriteTest, AFailureOfTheWorkWhileANodeWroteIsFollowedByAnotherAttempt) {
  writeOld();
  int reads = 0;
  FamilyRewriteWork work{[&] {
                     // The first read changes c.dat and then fails. As the family did change, the
                     // error is put down to the half-written state and the work is done again
                     // instead of the command stopping.
                     if (++reads == 1) {
                       appendHostFile(dir + "c.dat", " and more");  // half of what the node writes
                       throw DosError(dos_error::kBadRecordNumber, "a link into what is not written yet");
                     }
                     return true;
                   },
                   writeNew,
                   {}};
  rewriteThroughBackups(plan(Backups::kRemove), work);
  EXPECT_EQ(reads, 2);
  // c.dat ends up empty: " and more" was already there when the second attempt noted the files, so
  // it counts as read and is not carried over.
  EXPECT_EQ(state(), kNewRemoved);
}

}  // namespace
}  // namespace kt
