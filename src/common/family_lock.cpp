/*
 * Takes a directory's lock, polling for it while another run holds it. A free lock costs a single
 * try; otherwise each round checks the limit, perhaps prints the waiting line, sleeps and tries
 * again. Giving up throws out of the constructor, so a constructor that returns has the lock.
 */
#include "common/family_lock.h"

#include <charconv>

#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/screen_text.h"

namespace kt {

namespace {

constexpr std::uint64_t kDefaultWaitSeconds = 300;
constexpr std::uint64_t kQuietMilliseconds = 1000;
constexpr unsigned kPollMilliseconds = 50;

[[noreturn]] void giveUp(const std::string& family) {
  writeLine("Gave up waiting for another run of ktool to finish with " + family + ": nothing was changed." +
            crlf(1));
  throw ProgramExit{1};
}

}  // namespace

std::uint64_t lockWaitLimitMilliseconds() {
  std::uint64_t seconds = kDefaultWaitSeconds;
  if (std::optional<std::string> text = env().environmentVariable("KTOOL_LOCK_WAIT")) {
    std::uint64_t value = 0;
    const char* end = text->data() + text->size();
    auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be one number that fits: "5x", "-1" or an empty text keeps the default
    // of 300 seconds.
    if (error == std::errc() && stop == end && !text->empty()) seconds = value;
  }
  return seconds * 1000;
}

FamilyLock::FamilyLock(const std::string& directory, const std::string& family) {
  lock_ = env().tryLockDirectory(directory);
  if (lock_) return;
  const std::uint64_t limit = lockWaitLimitMilliseconds();
  const std::uint64_t start = env().monotonicMilliseconds();
  bool said = false;
  for (;;) {
    const std::uint64_t waited = env().monotonicMilliseconds() - start;
    // The limit comes before the waiting line and the sleep: a limit of 0 ends the run after the
    // first try, and one of 1000 ends it without the line.
    if (waited >= limit) giveUp(family);
    if (!said && waited >= kQuietMilliseconds) {
      // The family may name a file from the BBS's own tables: shown as the screen shows it.
      env().writeStderr(toScreenText("Waiting for another run of ktool to finish with " + family + " ...",
                                     env().localeIsUtf8()) +
                        "\n");
      said = true;
    }
    env().sleepMilliseconds(kPollMilliseconds);
    lock_ = env().tryLockDirectory(directory);
    if (lock_) return;
  }
}

}  // namespace kt
