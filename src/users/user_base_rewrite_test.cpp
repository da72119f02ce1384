#include "users/user_base_rewrite.h"

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "platform/fault_env.h"
#include "support/host_files.h"

namespace kt {
namespace {

using fixture::hostFileExists;
using fixture::readHostFile;
using fixture::writeHostFile;

struct RewriteTest : ::testing::Test {
  RewriteTest() : dir(fixture::makeTempDir("ktool-rewrite-") + "/") {}
  ~RewriteTest() override { fixture::removeHostTree(dir); }

  std::vector<RewrittenFile> family() const {
    return {{dir + "a.dat", dir + "a.bak"}, {dir + "b.dat", dir + "b.bak"}, {dir + "c.dat", dir + "c.bak"}};
  }
  // a.dat becomes "new a" from its backup's "old a", b.dat "new b", c.dat empty.
  static void writeNew(std::vector<FileAppender>& out) {
    out[0].append("new a");
    out[1].append("new ");
    out[1].append("b");
  }
  std::string state() const {
    std::string all;
    for (const char* name : {"a.dat", "b.dat", "c.dat", "a.bak", "b.bak", "c.bak", "a.new", "b.new", "c.new"})
      all += std::string(name) + "=" + (hostFileExists(dir + name) ? readHostFile(dir + name) : "<missing>") + ";";
    return all;
  }

  std::string dir;
  FaultInjectingEnv fault{realEnv()};
  ScopedEnv use{fault};
};

TEST_F(RewriteTest, ReplacesTheFilesAndRemovesOrKeepsTheBackups) {
  writeHostFile(dir + "a.dat", "old a");
  writeHostFile(dir + "b.dat", "old b");
  writeHostFile(dir + "a.bak", "older a");
  std::string seenWhenWritten;
  rewriteThroughBackups(family(), Backups::kKeep, writeNew, [&] { seenWhenWritten = state(); });
  const std::string noNewFiles = "a.new=<missing>;b.new=<missing>;c.new=<missing>;";
  const std::string written = "a.dat=new a;b.dat=new b;c.dat=;a.bak=old a;b.bak=old b;c.bak=<missing>;" + noNewFiles;
  EXPECT_EQ(seenWhenWritten, written);
  EXPECT_EQ(state(), written);

  rewriteThroughBackups(family(), Backups::kRemove, writeNew);
  EXPECT_EQ(state(), "a.dat=new a;b.dat=new b;c.dat=;a.bak=<missing>;b.bak=<missing>;c.bak=<missing>;" + noNewFiles);
}

TEST_F(RewriteTest, AFailureBeforeTheNewFilesAreCompletePutsEverythingBack) {
  writeHostFile(dir + "a.dat", "old a");
  writeHostFile(dir + "b.dat", "old b");
  writeHostFile(dir + "a.bak", "older a");
  const unsigned kinds = fault_op::kMutating;
  fault.reset();
  rewriteThroughBackups(family(), Backups::kRemove, writeNew);
  const int total = fault.count(kinds);
  const std::string done = state();

  int restored = 0, committed = 0;
  for (int n = 1; n <= total; ++n) {
    fault.reset();
    fixture::removeHostTree(dir);
    fixture::makeHostDirs(dir);
    writeHostFile(dir + "a.dat", "old a");
    writeHostFile(dir + "b.dat", "old b");
    writeHostFile(dir + "a.bak", "older a");
    const std::string before = state();
    fault.failAt(kinds, n, dos_error::kDiskFull);
    EXPECT_THROW(rewriteThroughBackups(family(), Backups::kRemove, writeNew), DosError) << n;
    fault.reset();
    const std::string after = state();
    // The first step deletes the stale a.bak: a failure after it leaves the
    // files as they were, without that stale backup.
    const std::string withoutStale =
        "a.dat=old a;b.dat=old b;c.dat=<missing>;a.bak=<missing>;b.bak=<missing>;c.bak=<missing>;"
        "a.new=<missing>;b.new=<missing>;c.new=<missing>;";
    if (after == before || after == withoutStale) {
      ++restored;
    } else {
      // Only deleting a backup after the new files stand can fail this way.
      EXPECT_EQ(after.substr(0, after.find("a.bak")), done.substr(0, done.find("a.bak"))) << n;
      EXPECT_EQ(after.substr(after.find("a.new")), done.substr(done.find("a.new"))) << n;
      ++committed;
    }
  }
  EXPECT_EQ(committed, 2);  // the deletion of a.bak and of b.bak
  EXPECT_EQ(restored, total - 2);
}

TEST_F(RewriteTest, TheWriterReadsTheOldFilesWhileTheyStillStand) {
  writeHostFile(dir + "a.dat", "old a");
  rewriteThroughBackups(family(), Backups::kRemove, [&](std::vector<FileAppender>& out) {
    out[0].append(readWholeFile(dir + "a.dat") + "+");
    out[1].append(std::string(FileAppender::kBufferSize + 10, 'x'));  // more than one buffer
    out[1].append("y");
  });
  EXPECT_EQ(readHostFile(dir + "a.dat"), "old a+");
  EXPECT_EQ(readHostFile(dir + "b.dat"), std::string(FileAppender::kBufferSize + 10, 'x') + "y");
  EXPECT_FALSE(hostFileExists(dir + "a.bak"));
}

TEST(RewriteNames, NewFilesTakeTheExtensionNewInTheNamesCase) {
  EXPECT_EQ(newFilePath("/bbs/users.bbs"), "/bbs/users.new");
  EXPECT_EQ(newFilePath("C:\\BBS\\kusers.bbs"), "C:\\BBS\\kusers.new");
  EXPECT_EQ(newFilePath("C:\\B.D\\NOEXT"), "C:\\B.D\\NOEXT.NEW");
  EXPECT_EQ(newFilePath("/bbs/USERS.BBS"), "/bbs/USERS.NEW");
}

TEST_F(RewriteTest, RefusesToBeginAfterACutOffRenaming) {
  writeHostFile(dir + "a.dat", "new a");
  writeHostFile(dir + "a.bak", "old a");
  writeHostFile(dir + "b.dat", "old b");
  writeHostFile(dir + "b.new", "new b");
  const std::string before = state();
  try {
    rewriteThroughBackups(family(), Backups::kRemove, writeNew);
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kFileAlreadyExists);
  }
  EXPECT_EQ(state(), before);

  // A new file left over without backups (cut off while writing) is simply
  // written again.
  fixture::removeHostTree(dir);
  fixture::makeHostDirs(dir);
  writeHostFile(dir + "a.dat", "old a");
  writeHostFile(dir + "a.new", "half");
  rewriteThroughBackups(family(), Backups::kRemove, writeNew);
  EXPECT_EQ(readHostFile(dir + "a.dat"), "new a");
  EXPECT_FALSE(hostFileExists(dir + "a.new"));
}

TEST_F(RewriteTest, RefusesToDeleteABackupThatHoldsTheOnlyCopy) {
  writeHostFile(dir + "a.dat", "old a");
  writeHostFile(dir + "b.bak", "the only b");
  const std::string before = state();
  try {
    rewriteThroughBackups(family(), Backups::kRemove, writeNew);
    FAIL() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kFileNotFound);
  }
  EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace kt
