/*
 * Checks FileRewrite on real files in a scratch directory, with a fault-injecting environment laid
 * over the real one. The fixture puts down an old file with known content, permissions and stamp;
 * the tests run a rewrite and compare what stands in the directory afterwards. Two of them step
 * through the operations of a rewrite, failing or killing it at a later one each round, and expect
 * one whole file, old or new.
 */
#include "common/file_rewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/killed_run.h"

namespace kt {
namespace {

const DateTime kOldStamp{1993, 11, 30, 22, 10, 4};
const std::string kOld = "OLD.ZIP  [01] the old list\r\n";
const std::string kNew = "NEW.ZIP  [00] the new list\r\n" + std::string(100000, 'n') + "\r\n";

struct FileRewriteTest : testing::Test {
  FileRewriteTest() {
    dir.write("FILES.BBS", kOld);
    ::chmod((dir / "FILES.BBS").c_str(), 0640);
    // Set last, since writing the content gives the file a fresh stamp.
    realEnv().setFileStamp(dir / "FILES.BBS", kOldStamp);
  }
  void rewrite() {
    FileRewrite list(dir / "FILES.BBS");
    list.write(kNew.substr(0, 10));
    list.write(kNew.substr(10));
    list.commit();
  }
  unsigned mode() const {
    struct stat info {};
    ::stat((dir / "FILES.BBS").c_str(), &info);
    return info.st_mode & 07777;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) all.push_back(entry.path().filename());
    return all;
  }
  // The order matters: useFake refers to fake, so it must be built after it and destroyed before
  // it.
  testing_platform::ScratchDir dir;
  FaultInjectingEnv fake{realEnv()};
  ScopedEnv useFake{fake};
};

TEST_F(FileRewriteTest, TheNewFileTakesTheOldOnesPlaceStampAndPermissions) {
  rewrite();
  EXPECT_EQ(dir.read("FILES.BBS"), kNew);
  EXPECT_EQ(realEnv().fileStamp(dir / "FILES.BBS"), kOldStamp);
  EXPECT_EQ(mode(), 0640u);
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(FileRewriteTest, TheFileKeepsTheSpellingOfItsHostName) {
  dir.write("files.bbs", kOld);
  // Only the lower-case name is left, so the upper-case path given below has to be matched without
  // regard to case.
  std::filesystem::remove(dir / "FILES.BBS");
  FileRewrite list(dir.path() + "/FILES.BBS");
  list.write(kNew);
  list.commit();
  EXPECT_EQ(names(), std::vector<std::string>{"files.bbs"});
  EXPECT_EQ(dir.read("files.bbs"), kNew);
}

TEST_F(FileRewriteTest, TheTemporaryFileIsHiddenFromDirectorySearches) {
  FileRewrite list(dir / "FILES.BBS");
  list.write("x");
  EXPECT_EQ(names().size(), 2u);
  EXPECT_EQ(realEnv().findFiles(dir / "*.*", attr::kNormal).size(), 1u);
  EXPECT_TRUE(startsWith(fileNameOf(newFilePath(dir / "FILES.BBS")), "."));
}

TEST_F(FileRewriteTest, AnUnfinishedRewriteLeavesTheOldFile) {
  {
    FileRewrite list(dir / "FILES.BBS");
    // No commit() follows: leaving the block runs the destructor, which drops the temporary file.
    list.write(kNew);
  }
  EXPECT_EQ(dir.read("FILES.BBS"), kOld);
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(FileRewriteTest, ATemporaryFileAKilledRunLeftBehindIsReplaced) {
  dir.write(fileNameOf(newFilePath(dir / "FILES.BBS")), "half a list of a killed run");
  rewrite();
  EXPECT_EQ(dir.read("FILES.BBS"), kNew);
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

TEST_F(FileRewriteTest, AFailureAtAnySingleOperationLeavesTheOldFileWhole) {
  const unsigned kinds = fault_op::kMutating | fault_op::kSync;
  rewrite();
  // The undisturbed run tells how many points there are to fail; with 8 operations the loop runs 8
  // times, and only the eighth failure comes after the rename.
  const int operations = fake.count(kinds);
  for (int nth = 1; nth <= operations; ++nth) {
    dir.write("FILES.BBS", kOld);
    realEnv().setFileStamp(dir / "FILES.BBS", kOldStamp);
    fake.reset();
    fake.failAt(kinds, nth);
    EXPECT_THROW(rewrite(), DosError) << nth;
    // The last step flushes the directory after the rename: the new file stands.
    const bool renamed = nth == operations;
    EXPECT_EQ(dir.read("FILES.BBS"), renamed ? kNew : kOld) << nth;
    // Holds on both sides of the rename, because the new file gets the old stamp while still under
    // its temporary name.
    EXPECT_EQ(realEnv().fileStamp(dir / "FILES.BBS"), kOldStamp) << nth;
    EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"}) << nth;
  }
  EXPECT_GE(operations, 8);  // create, writes, sync, close, permissions, stamp, rename, directory flush
}

TEST_F(FileRewriteTest, AKillAtAnyMomentLeavesOneWholeFile) {
  for (int nth = 1; nth < 20; ++nth) {
    dir.write("FILES.BBS", kOld);
    fake.reset();
    fake.killAt(fault_op::kMutating | fault_op::kSync, nth);
    int status = fixture::runInChild([&] { rewrite(); });
    const std::string now = dir.read("FILES.BBS");
    EXPECT_TRUE(now == kOld || now == kNew) << nth;
    // A clean exit means nth lies past the last operation: with 8 operations, the ninth run ends
    // the loop here.
    if (status == 0) break;
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << nth;
  }
  fake.reset();
  rewrite();  // a temporary file a killed run left is taken over
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

}  // namespace
}  // namespace kt
