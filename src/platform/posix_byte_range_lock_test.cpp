/*
 * Exercises byte range locks through Env::lockBytes on files in a scratch directory. Threads of
 * one process compete for the ranges, and records kept under a mutex show whether a thread waited
 * or got through.
 */
#include "platform/posix_byte_range_lock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/posix_env.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

using testing_platform::ScopedVariable;
using testing_platform::ScratchDir;

class ByteRangeLockTest : public ::testing::Test {
 protected:
  ScratchDir dir;
  ScopedVariable noDrives{"KBBS_DRIVES", std::nullopt};
  std::unique_ptr<Env> env = makePosixEnv();
  std::string at(const std::string& relative) { return dir / relative; }
};

TEST_F(ByteRangeLockTest, ASecondLockOfTheSameBytesWaitsForTheFirst) {
  dir.write("DOORCFG.BBS", std::string(426, 'x'));
  std::mutex mutex;
  std::vector<std::string> events;
  auto note = [&](const char* event) {
    std::lock_guard<std::mutex> guard(mutex);
    events.push_back(event);
  };
  // Bytes 209 to 212 lie inside the 200 to 219 asked for below, so overlap is enough to conflict;
  // the lower-case name reaches the same file.
  auto first = env->lockBytes(at("doorcfg.bbs"), 209, 4);
  std::thread second([&] {
    auto lock = env->lockBytes(at("DOORCFG.BBS"), 200, 20);
    note("second taken");
  });
  // Time for the second thread to get its lock too early, if it can.
  env->sleepMilliseconds(100);
  // Noted before the release, or the second thread could record its event first.
  note("first released");
  first.reset();
  second.join();
  EXPECT_EQ(events, (std::vector<std::string>{"first released", "second taken"}));
}

TEST_F(ByteRangeLockTest, OtherBytesAndOtherOpensOfTheFileAreFree) {
  dir.write("DOORCFG.BBS", std::string(426, 'x'));
  auto held = env->lockBytes(at("DOORCFG.BBS"), 209, 4);
  // Bytes 422 to 425 end the 426-byte file, clear of the held range; if this blocked, join() would
  // never return.
  std::thread other([&] { auto lock = env->lockBytes(at("DOORCFG.BBS"), 422, 4); });
  other.join();
  // Writing through another open, and closing it, leaves the lock in force.
  auto file = env->open(at("DOORCFG.BBS"), OpenMode::kReadWrite);
  file->writeAt(209, "1234", 4);
  file->close();
  std::mutex mutex;
  bool taken = false;
  std::thread waiting([&] {
    auto lock = env->lockBytes(at("DOORCFG.BBS"), 209, 4);
    std::lock_guard<std::mutex> guard(mutex);
    taken = true;
  });
  env->sleepMilliseconds(100);
  {
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_FALSE(taken);
  }
  held.reset();
  waiting.join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(dir.read("DOORCFG.BBS").substr(209, 4), "1234");
}

TEST_F(ByteRangeLockTest, AMissingFileCannotBeLocked) {
  try {
    env->lockBytes(at("NONE.BBS"), 0, 4);
    ADD_FAILURE() << "locked a missing file";
  } catch (const DosError& error) {
    // The directory exists, so the code is not the one for a missing path.
    EXPECT_EQ(error.code(), dos_error::kFileNotFound);
  }
}

}  // namespace
}  // namespace kt
