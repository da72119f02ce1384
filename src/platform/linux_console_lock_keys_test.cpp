#include <gtest/gtest.h>

#include "platform/console_lock_keys.h"
#include "platform/scratch_dir_for_tests.h"

namespace kt {
namespace {

// Only consoles that cannot be reached: a test never changes the lock keys of
// a console someone may be using.
TEST(LinuxConsoleLockKeys, AnythingButAVirtualConsoleIsOutOfReachAndSaysWhy) {
  const struct {
    const char* console;
    const char* whyNot;
  } cases[] = {
      {"/dev/null", "/dev/null is no virtual console"},
      {"/nonexistent/tty9", "/nonexistent/tty9: No such file or directory"},
  };
  for (const auto& c : cases) {
    testing_platform::ScopedVariable console{"KTOOL_CONSOLE", c.console};
    const LockKeysOpening opening = realService<ConsoleKeyboard>().openLockKeys();
    EXPECT_FALSE(opening.keys) << c.console;
    EXPECT_EQ(opening.whyNot, c.whyNot);
  }
}

}  // namespace
}  // namespace kt
