/*
 * Tests the lock on a scratch directory with real locks but a simulated clock, so waits of seconds
 * pass at once. A second holder stands for another run of ktool, and a forked child for a run that
 * ends without cleaning up. Each test installs the waiting environment with ScopedEnv before it
 * takes a FamilyLock, since the lock reaches clock, variable and standard error through env().
 */
#include "common/family_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/output_channel.h"
#include "common/program_exit.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/held_directory_lock.h"

namespace kt {
namespace {

// Records what goes to standard error and runs a clock that each sleep moves on.
class WaitingEnv : public FaultInjectingEnv {
 public:
  WaitingEnv() : FaultInjectingEnv(realEnv()) {}
  std::uint64_t monotonicMilliseconds() override { return clock; }
  void sleepMilliseconds(unsigned milliseconds) override {
    // Time moves only here, so the waited time is an exact multiple of the poll interval.
    clock += milliseconds;
    ++sleeps;
  }
  void writeStderr(std::string_view bytes) override { stderrText.append(bytes); }
  std::optional<std::string> environmentVariable(const std::string& name) override {
    // While lockWait is unset the question goes on to the base class.
    if (name == "KTOOL_LOCK_WAIT" && lockWait) return lockWait;
    return FaultInjectingEnv::environmentVariable(name);
  }
  std::uint64_t clock = 0;
  int sleeps = 0;
  std::string stderrText;
  std::optional<std::string> lockWait;
};

// Another holder of the directory's lock: a descriptor of its own.
class OtherHolder : public fixture::HeldDirectoryLock {
 public:
  // Without the lock really taken, the waiting tests would have nothing to wait for.
  explicit OtherHolder(const std::string& dir) : HeldDirectoryLock(dir) { EXPECT_TRUE(taken()); }
};

class FamilyLockTest : public ::testing::Test {
 protected:
  testing_platform::ScratchDir dir_;
  WaitingEnv waiting_;
  ScreenCapture screen_;
};

TEST_F(FamilyLockTest, AFreeLockIsTakenAtOnceAndAgainByTheSameRun) {
  ScopedEnv scoped(waiting_);
  FamilyLock outer(dir_.path(), "the message base");
  FamilyLock inner(dir_.path(), "the message base");  // a command that runs another command
  EXPECT_EQ(waiting_.sleeps, 0);
  EXPECT_EQ(waiting_.stderrText, "");
}

TEST_F(FamilyLockTest, AHeldLockIsWaitedForSayingSoOnceThenGivenUpAfterTheLimit) {
  ScopedEnv scoped(waiting_);
  OtherHolder holder(dir_.path());
  waiting_.lockWait = "3";
  try {
    FamilyLock lock(dir_.path(), "the message base");
    // Reached only if the constructor returns although the other holder still has the lock.
    FAIL() << "the lock was taken";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  // Sixty sleeps of 50 milliseconds reach the limit of 3 seconds exactly, and the next check gives
  // up.
  EXPECT_EQ(waiting_.clock, 3000u);
  EXPECT_EQ(waiting_.stderrText, "Waiting for another run of ktool to finish with the message base ...\n");
  EXPECT_EQ(screen_.text(),
            "Gave up waiting for another run of ktool to finish with the message base: nothing was changed.\r\n");
}

TEST_F(FamilyLockTest, NoWaitAtAllWithZeroAndNoWaitingLineWithinTheFirstSecond) {
  ScopedEnv scoped(waiting_);
  OtherHolder holder(dir_.path());
  for (const char* wait : {"0", "1"}) {
    waiting_.lockWait = wait;
    // The limit is measured from the constructor's own start; the reset merely gives both rounds
    // the same clock.
    waiting_.clock = 0;
    EXPECT_THROW(FamilyLock(dir_.path(), "the user base"), ProgramExit) << wait;
  }
  EXPECT_EQ(waiting_.stderrText, "");  // "1" gives up exactly when the line would be due
}

TEST_F(FamilyLockTest, TheLockOfAKilledHolderIsFree) {
  // The child is a process of its own, so the lock it takes belongs to it and not to the test.
  // _Exit runs no destructors, which leaves the release to the system when the process ends.
  const pid_t child = ::fork();
  if (child == 0) {
    ScopedEnv scoped(waiting_);
    FamilyLock lock(dir_.path(), "the user base");
    std::_Exit(0);  // ends holding the lock, as a killed run does
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The wait above makes sure the child is gone before the lock is tried again.
  ASSERT_TRUE(WIFEXITED(status));
  ScopedEnv scoped(waiting_);
  // With no waiting allowed, a lock still held would throw ProgramExit and fail the test.
  waiting_.lockWait = "0";
  FamilyLock lock(dir_.path(), "the user base");
  EXPECT_EQ(waiting_.sleeps, 0);
}

}  // namespace
}  // namespace kt
