/*
 * Runs real shell commands through the Env and checks the exit status, the input, the arguments
 * and the ways a start can fail. The last test covers creating new files instead. Each test has
 * its own scratch directory and Env.
 */
#include "platform/posix_env.h"

#include <gtest/gtest.h>

#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScopedVariable;
using testing_platform::ScratchDir;

class ProgramRunTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Declared before `env`, so the variable is already unset when makePosixEnv runs and comes back
  // only after the Env is gone.
  ScopedVariable noDrives{"KBBS_DRIVES", std::nullopt};
  std::unique_ptr<Env> env = makePosixEnv();
};

TEST_F(ProgramRunTest, RunsInTheGivenDirectoryWithItsInputAndArgumentsAsTheyStand) {
  // The "sh" after the script becomes $0 and the next string $1; a second shell on the way would
  // split or expand it.
  ProgramRun run{.arguments = {"/bin/sh", "-c", "cat > got.txt; printf '%s' \"$1\" > arg.txt; exit 3", "sh",
                               "a;b $HOME >x"},
                 .directory = dir.path(),
                 .input = std::string("fed\r\n")};
  EXPECT_EQ(env->runProgram(run), 3);
  EXPECT_EQ(dir.read("got.txt"), "fed\r\n");
  EXPECT_EQ(dir.read("arg.txt"), "a;b $HOME >x");
}

TEST_F(ProgramRunTest, AProgramThatCannotStartGivesNothing) {
  EXPECT_EQ(env->runProgram({.arguments = {"ktool-no-such-program"}}), std::nullopt);
  EXPECT_EQ(env->runProgram({.arguments = {"/bin/true"}, .directory = dir / "missing"}), std::nullopt);
  EXPECT_EQ(env->runProgram({.arguments = {}}), std::nullopt);
  EXPECT_FALSE(env->programExists("ktool-no-such-program"));
  EXPECT_TRUE(env->programExists("sh"));
  EXPECT_TRUE(env->programExists("/bin/sh"));
}

TEST_F(ProgramRunTest, AReaderThatStopsEarlyDoesNotEndThisProgram) {
  // 1 MiB is more than a pipe normally holds, so the input cannot all be handed over to a program
  // that never reads.
  std::string lots(1 << 20, 'x');
  EXPECT_EQ(env->runProgram({.arguments = {"/bin/true"}, .input = lots}), 0);
  EXPECT_EQ(env->runProgram({.arguments = {"/bin/sh", "-c", "kill -TERM $$"}}), 128 + 15);
}

TEST_F(ProgramRunTest, CreateNewRefusesAnExistingFileInAnySpelling) {
  // The two names differ only in case, yet count as the same file.
  dir.write("MSG.TXT", "kept");
  try {
    env->open(dir / "msg.txt", OpenMode::kCreateNew);
    FAIL() << "an existing file was opened";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), 58);
  }
  EXPECT_EQ(dir.read("MSG.TXT"), "kept");
  env->open(dir / "NEW.TXT", OpenMode::kCreateNew)->append("new");
  EXPECT_EQ(dir.read("NEW.TXT"), "new");
}

}  // namespace
}  // namespace kt
