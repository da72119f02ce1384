// The commands that change the message base wait for another run holding its
// lock and, when it is not given up in time, end having changed nothing.
#include "messages/message_base_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/dispatcher.h"
#include "common/program_exit.h"
#include "support/held_directory_lock.h"
#include "support/message_test_bbs.h"

namespace kt {
namespace {

using namespace fixture;

class NoLockWait {
 public:
  NoLockWait() { ::setenv("KTOOL_LOCK_WAIT", "0", 1); }
  ~NoLockWait() { ::unsetenv("KTOOL_LOCK_WAIT"); }
};

// The screen texts with the path of the text file that POST is given.
struct LockCase {
  const char* name;
  std::string (*command)(const std::string& notice);
  std::string (*shownFirst)(const std::string& notice);
};

TEST(MessageBaseLock, EveryCommandThatChangesTheBaseTakesItsLock) {
  const std::string gaveUp =
      "Gave up waiting for another run of ktool to finish with the message base: nothing was changed.\r\n";
  const LockCase cases[] = {
      {"TWIT", [](const std::string&) { return std::string("TWIT /FBOB"); },
       [](const std::string&) {
         return std::string("TWIT\r\n\xC4\xC4\xC4\xC4\r\nFrom: \r\nBOB\r\n\r\nScanning MSGHDR.BBS ...\r\n\r\n");
       }},
      {"CLEANMSG", [](const std::string&) { return std::string("CLEANMSG"); },
       [](const std::string&) { return "Clean Message Headers\r\n" + std::string(21, '\xC4') + "\r\n"; }},
      {"POST", [](const std::string& notice) { return "POST 1 " + notice + " All Sysop Hi /D"; },
       [](const std::string& notice) {
         return "Post Message\r\n" + std::string(12, '\xC4') + "\r\nPosting " + notice + " to board 1\r\n\r\n";
       }},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    MessageTestBbs t;
    MessageBaseBuilder base;
    base.add({.fromName = "Bob", .subject = "Re: Hi"});
    base.writeTo(t.bbs.msgBaseDir());
    const std::string notice = t.bbs.tempDir() + "NOTICE.TXT";
    writeHostFile(notice, "Hello.\r\n");
    const std::string before = t.allFiles();
    {
      NoLockWait noWait;
      HeldDirectoryLock other(t.bbs.msgBaseDir());
      ASSERT_TRUE(other.taken());
      EXPECT_THROW(dispatchCommand(c.command(notice)), ProgramExit);
    }
    EXPECT_EQ(t.screen.text(), c.shownFirst(notice) + gaveUp);
    EXPECT_EQ(t.allFiles(), before);
    EXPECT_TRUE(hostFileExists(notice));

    t.screen.clear();
    dispatchCommand(c.command(notice));  // the lock given up: the command runs
    EXPECT_NE(t.allFiles(), before);
  }
}

}  // namespace
}  // namespace kt
