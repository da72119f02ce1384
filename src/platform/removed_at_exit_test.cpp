/*
 * Takes three files through marking, forgetting and removal, and expects only the one still marked
 * to disappear. The marks are shared by the whole process, so removal acts on everything marked so
 * far.
 */
#include "platform/removed_at_exit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

TEST(RemovedAtExit, MarkedFilesGoUnlessTheirOwnerForgotThem) {
  testing_platform::ScratchDir dir;
  for (const char* name : {"report.tmp", "kept.tmp", "guarded.tmp"}) dir.write(name, "x");
  removeAtExit(dir / "report.tmp");
  removeAtExit(dir / "report.tmp");
  removeAtExit(dir / "kept.tmp");
  forgetAtExit(dir / "kept.tmp");
  {
    // The guard ends here, before the removal, and takes its mark with it.
    RemovedAtExit guard(dir / "guarded.tmp");
  }
  removeMarkedFiles();
  EXPECT_FALSE(std::filesystem::exists(dir / "report.tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "kept.tmp"));
  EXPECT_TRUE(std::filesystem::exists(dir / "guarded.tmp"));
  // Removed once, forgotten: a new file of that name stays.
  dir.write("report.tmp", "y");
  removeMarkedFiles();
  EXPECT_TRUE(std::filesystem::exists(dir / "report.tmp"));
}

}  // namespace
}  // namespace kt
