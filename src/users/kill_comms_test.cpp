/*
 * Checks which files killCommsCommand deletes from the per-user files directory and in which
 * situations it must refuse to delete. The fixture lays out one directory with wanted files, stale
 * files and a subdirectory, and each test compares the names left there with a set. Refusals are
 * checked by exact screen text plus an untouched directory. The root directory test also arms a
 * fault on removal, so that even an attempt to delete would be noticed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "common/text.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

// Gives each test a BBS with two users, one of them deleted, and a per-user directory whose files
// cover the cases of the name comparison.
class KillCommsTest : public UserCommandTest {
 protected:
  void SetUp() override {
    // The base class goes first, since the paths below are built from the root of its BBS.
    UserCommandTest::SetUp();
    userFiles_ = bbs_.root() + "/BBS/USERFILE/";
    // The setting is spelled in another case than the directory on disk, which the command must
    // still find.
    setUserFilesDir(bbs_.root() + "/BBS/UserFile");
    base_.add(UserRecordBuilder("Ann Lee")).add(UserRecordBuilder("bob gray").deleted());
    writeBase(base_);
    // The lower-case name belongs to Ann Lee and must match regardless of case. "7406BD.INF" is
    // the same number without its leading zeros and so counts as stale.
    for (const char* name : {"007406bd.inf", "525969BB.INF", "08498FD5.INF", "7406BD.INF", "NOTES.TXT"})
      fixture::writeHostFile(userFiles_ + name, name);
    // A subdirectory with a file in it checks that the command neither removes directories nor
    // descends into them.
    fixture::writeHostFile(userFiles_ + "ATTACH1/FILE.ZIP", "attached");
  }
  // The command reads the setting from the configuration file, so changing the field alone would
  // have no effect.
  void setUserFilesDir(const std::string& directory) {
    bbs_.kconfig.userFilesDir = directory;
    bbs_.writeConfiguration();
  }
  std::set<std::string> userFileNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(userFiles_))
      names.insert(entry.path().filename().string());
    return names;
  }
  // The directory as SetUp leaves it. A test that expects no deletion compares with this set,
  // spelling included.
  const std::set<std::string> kAll = {"007406bd.inf", "525969BB.INF", "08498FD5.INF", "7406BD.INF", "NOTES.TXT",
                                       "ATTACH1"};
  std::string userFiles_;
  UserBaseBuilder base_;
};

TEST_F(KillCommsTest, DeletesEveryFileThatIsNotACurrentUsersInfFile) {
  killCommsCommand("");
  EXPECT_EQ(screen_.text(), heading("Killing Old Msg Comments") + "\r\n");
  // Ann Lee's CRC has leading zeros; Bob Gray is deleted but still in USERS.BBS.
  EXPECT_EQ(userFileNames(), (std::set<std::string>{"007406bd.inf", "525969BB.INF", "ATTACH1"}));
  EXPECT_EQ(fixture::readHostFile(userFiles_ + "ATTACH1/FILE.ZIP"), "attached");
}

TEST_F(KillCommsTest, RefusalsDeleteNothing) {
  const std::string head = heading("Killing Old Msg Comments");
  // The arrange step spoils one thing in a BBS that is otherwise ready, so each refusal has a
  // single cause.
  const struct {
    const char* what;
    std::function<void()> arrange;
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"help", [] {}, "?", head + help("killcomms")},
      {"no setting", [&] { setUserFilesDir(""); }, "", head + "\r\n"},
      {"missing directory", [&] { setUserFilesDir(bbs_.root() + "/BBS/NOWHERE"); }, "", head + "\r\n"},
      {"BBS directory", [&] { setUserFilesDir(bbs_.root() + "/BBS"); }, "",
       head + toUpper(bbs_.root()) + "/BBS/ is the BBS directory; nothing deleted.\r\n\r\n"},
      {"no user file", [&] { std::remove((bbs_.bbsDir() + "USERS.BBS").c_str()); }, "",
       head + bbs_.bbsDir() + "USERS.BBS not found.\r\n\r\n"},
      {"no configuration", [&] { std::remove((bbs_.bbsDir() + "KCONFIG.BBS").c_str()); }, "",
       head + bbs_.bbsDir() + "KCONFIG.BBS not found.\r\n\r\n"},
  };
  for (const auto& c : cases) {
    // The setting and the user base are written anew each round, because the cases before may have
    // changed the one or removed a file of the other.
    setUserFilesDir(bbs_.root() + "/BBS/USERFILE");
    writeBase(base_);
    c.arrange();
    screen_.clear();
    killCommsCommand(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.what;
    EXPECT_EQ(userFileNames(), kAll) << c.what;
  }
}

TEST_F(KillCommsTest, RefusesTheRootOfADriveAndTheHostRoot) {
  using testing_platform::ScopedVariable;
  using testing_platform::ScopedWorkingDirectory;
  // The per-user directory is the root of drive C here.
  ScopedVariable drives("KBBS_DRIVES", "C=" + bbs_.root() + "/BBS/USERFILE");
  ScopedVariable noBbsDrive("KBBS", std::nullopt);
  // Should a refusal fail, the first removal stops the command before any file goes.
  FaultInjectingEnv guarded(realEnv());
  ScopedEnv scoped(guarded);
  const std::string head = heading("Killing Old Msg Comments");
  // The working directory is part of a case because a lone backslash depends on it: inside the
  // directory of drive C it means that drive's root, while at "/" it names no directory and only
  // the closing empty line appears.
  const struct {
    const char* setting;
    std::string cwd;
    std::string shown;
  } cases[] = {
      {"C:\\", "/", "C:\\ is a root directory; nothing deleted.\r\n\r\n"},
      {"c:\\..\\.", "/", "C:\\..\\.\\ is a root directory; nothing deleted.\r\n\r\n"},
      {"\\", userFiles_, "\\ is a root directory; nothing deleted.\r\n\r\n"},
      {"/", "/", "/ is a root directory; nothing deleted.\r\n\r\n"},
      {"/..", "/", "/../ is a root directory; nothing deleted.\r\n\r\n"},
      // The drive's root as a host path is that root all the same.
      {"", "/", toUpper(bbs_.root()) + "/BBS/USERFILE/ is a root directory; nothing deleted.\r\n\r\n"},
      // A leading backslash on no drive names no directory.
      {"\\", "/", "\r\n"},
  };
  for (const auto& c : cases) {
    // An empty setting in the table stands for the host path of the directory, which is known only
    // at run time.
    setUserFilesDir(*c.setting ? std::string(c.setting) : bbs_.root() + "/BBS/UserFile");
    ScopedWorkingDirectory cwd(c.cwd);
    // The fault is armed again for each case and fires at the first removal. If failed() is still
    // false afterwards, no removal was even tried.
    guarded.failAt(fault_op::kRemove, 1);
    screen_.clear();
    killCommsCommand("");
    EXPECT_EQ(screen_.text(), head + c.shown) << c.setting;
    EXPECT_FALSE(guarded.failed()) << c.setting;
    EXPECT_EQ(userFileNames(), kAll) << c.setting;
  }
}

}  // namespace
}  // namespace kt
