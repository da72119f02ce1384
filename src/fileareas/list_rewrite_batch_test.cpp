#include "fileareas/list_rewrite_batch.h"

#include <gtest/gtest.h>

#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

struct ListRewriteBatchTest : testing::Test {
  std::unique_ptr<LiveRewrite> rewriteOf(const std::string& name, const std::string& bytes) {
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
    fake.failAt(fault_op::kRename, 2);
    EXPECT_THROW(batch.commitAll(), DosError);
  }
  EXPECT_EQ(dir.read("A.BBS"), "new");
  EXPECT_EQ(dir.read("B.BBS"), "old");
  EXPECT_EQ(dir.read("C.BBS"), "old");
  EXPECT_EQ(names(), (std::vector<std::string>{"A.BBS", "B.BBS", "C.BBS"}));
}

TEST_F(ListRewriteBatchTest, AListReadAgainGetsItsWaitingNewVersionFirst) {
  dir.write("FILES.BBS", "old");
  ListRewriteBatch batch;
  batch.add(dir / "FILES.BBS", rewriteOf("FILES.BBS", "first"));
  batch.settle(dir / "files.bbs");
  EXPECT_EQ(dir.read("FILES.BBS"), "first");
  batch.add(dir / "FILES.BBS", rewriteOf("FILES.BBS", "second"));
  batch.commitAll();
  EXPECT_EQ(dir.read("FILES.BBS"), "second");
  EXPECT_EQ(names(), std::vector<std::string>{"FILES.BBS"});
}

}  // namespace
}  // namespace kt
