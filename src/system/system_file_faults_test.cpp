// A failure at any step of the commands that change the callers log, the
// mailer's files or a log's name leaves every file whole (its old bytes, or
// the old ones with the whole change), and the next run completes the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/caller_builders.h"
#include "support/killed_run.h"
#include "support/user_builders.h"
#include "system/mailer_test_support.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::CallerRecordBuilder;
using testing_platform::ScopedVariable;

// Each test gives sweep() a starting state, one command and two checks. What is allowed after a
// failure is looser than what is demanded after completion.
class SystemFileFaultsTest : public MailerTest {
 protected:
  // Fails the nth changing step for n = 1, 2, ... until a run gets through;
  // `check` sees the files after each failed run, then once more after a
  // clean run completed it.
  // The same for a kill and for power cuts (seeds 0 to 2) at each step, the
  // run in a child process.
  void sweep(const std::function<void()>& setUp, const std::function<void()>& run,
             const std::function<void(int n)>& checkAfterFailure, const std::function<void(int n)>& checkComplete) {
    // File changes and syncs are numbered together, so a failure can also fall between a write and
    // the sync that follows it.
    constexpr unsigned kSteps = fault_op::kMutating | fault_op::kSync;
    int steps = 0;
    // Has no upper bound, because the number of steps is not known beforehand. If a command takes
    // five, runs 1 to 5 fail, run 6 gets through and ends the loop, and steps is left at 5.
    for (int n = 1;; ++n) {
      setUp();
      bbs_.fake.failAt(kSteps, n);
      bool failed = false;
      try {
        run();
      } catch (const DosError&) {
        failed = true;
      }
      // Disarms the fault before the checks and the second run, which go through the same
      // environment.
      bbs_.fake.reset();
      if (failed) {
        checkAfterFailure(n);
        bbs_.screen.clear();
        // Starts from what the failed run left behind, without setUp(), since the point is that a
        // plain repeat finishes the work.
        run();
      }
      checkComplete(n);
      if (!failed) break;
      steps = n;
    }
    // Four passes over the steps counted above, with the files prepared by the parent and the
    // command run in the child.
    for (int cut = 0; cut <= 3; ++cut) {  // 0: a kill, else a power cut with seed cut - 1
      for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE((cut == 0 ? std::string("kill") : "power cut, seed " + std::to_string(cut - 1)) + " at step " +
                     std::to_string(n));
        setUp();
        bbs_.fake.reset();
        const int status = ::fixture::runInChild([&] {
          // The fault is armed inside the child, so that it strikes there and not in the parent,
          // which has to check the files afterwards.
          if (cut == 0)
            bbs_.fake.killAt(kSteps, n);
          else
            bbs_.fake.powerCutAt(kSteps, n, static_cast<std::uint64_t>(cut - 1));
          run();
        });
        bbs_.fake.reset();
        // Proves that the fault did strike. A child that finished before step n would end with
        // another status, and the checks would then say nothing about an interruption.
        EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus);
        checkAfterFailure(n);
        bbs_.screen.clear();
        run();
        checkComplete(n);
      }
    }
  }
  std::vector<std::string> directory(const std::string& dosPath) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(bbs_.host(dosPath)))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before being
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  ScopedVariable fd_{"FD", "C:\\FD"};
  ScopedVariable task_{"TASK", std::nullopt};
};

// The first and third calls have baud 0 and the second has 14400, so a command that changes local
// calls must touch two records and leave the one between them.
const std::vector<CallerRecordBuilder> kCalls = {
    CallerRecordBuilder("Ann Lee").city("Springfield").line(1).baud(0).call("12-20-93", "10:00", "10:20"),
    CallerRecordBuilder("Bob Gray").line(2).baud(14400).call("12-21-93", "11:00", "11:20"),
    CallerRecordBuilder("Sysop").line(1).baud(0).call("12-21-93", "15:50", "16:05"),
};

TEST_F(SystemFileFaultsTest, HideLocalChangesWholeRecordsOnly) {
  std::vector<CallerRecordBuilder> hidden = kCalls;
  hidden[0].baud(2400);
  hidden[2].baud(2400);
  const std::string before = fixture::callersLogBytes(kCalls), after = fixture::callersLogBytes(hidden);
  sweep([&] { fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls); }, [] { hideLocalCommand("2400"); },
        [&](int n) {
          const std::string now = callersLog();
          ASSERT_EQ(now.size(), before.size()) << n;
          // Each 154-byte record is judged by itself: the first may be changed while the third is
          // still old, but a record that is half old and half new fits neither text and fails.
          for (std::size_t at = 0; at < now.size(); at += 154) {
            const std::string record = now.substr(at, 154);
            EXPECT_TRUE(record == before.substr(at, 154) || record == after.substr(at, 154)) << n << " at " << at;
          }
        },
        [&](int n) { EXPECT_EQ(callersLog(), after) << n; });
}

TEST_F(SystemFileFaultsTest, CallersAddsTheCallToTheHistoryOnceAndWritesTheLastCallerWhole) {
  const std::string history = historyBytes(1993, 12, 20, 9, 0, "Bob (BBS)", "X", 3, 0, 0, 0);
  const std::string oldLastCall(84, 'y');
  std::string completeHistory, completeLastCall;
  fixture::UserBaseBuilder().add(fixture::UserRecordBuilder("Sysop")).write(bbs_.bbs.bbsDir());
  fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
  putMailerFile("inbound.his", history);
  putMailerFile("lastcall.fd", oldLastCall);
  // One undisturbed run supplies the reference for both files, so the sweep compares against what
  // the command itself writes.
  callersCommand("");
  completeHistory = mailerFile("inbound.his");
  completeLastCall = mailerFile("lastcall.fd");
  // A growth of 102 bytes is one history record. Without this check a reference that already held
  // the call twice would pass unnoticed.
  ASSERT_EQ(completeHistory.size(), history.size() + 102);

  sweep(
      [&] {
        fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
        putMailerFile("inbound.his", history);
        putMailerFile("lastcall.fd", oldLastCall);
      },
      [] { callersCommand(""); },
      [&](int n) {
        const std::string nowHistory = mailerFile("inbound.his");
        // The two mailer files are checked separately, because a failure between them may leave
        // one updated and the other old. The repeat must then fill in the missing one without
        // adding the call to the history again.
        EXPECT_TRUE(nowHistory == history || nowHistory == completeHistory) << n;
        const std::string nowLastCall = mailerFile("lastcall.fd");
        EXPECT_TRUE(nowLastCall == oldLastCall || nowLastCall == completeLastCall) << n;
        // Exactly these two names may exist, so a temporary file left over from an interrupted run
        // is an error.
        EXPECT_EQ(mailerDirectory(), (std::vector<std::string>{"inbound.his", "lastcall.fd"})) << n;
        EXPECT_EQ(callersLog(), fixture::callersLogBytes(kCalls)) << n;
      },
      [&](int n) {
        EXPECT_EQ(mailerFile("inbound.his"), completeHistory) << n;
        EXPECT_EQ(mailerFile("lastcall.fd"), completeLastCall) << n;
      });
}

TEST_F(SystemFileFaultsTest, FdCallersAddsTheMailCallOnce) {
  const std::string lastCall(fixture::mailerLastCall("Fido Mailer 2:280/5", "Amsterdam", 756486000).bytes());
  const std::string before = fixture::callersLogBytes(kCalls);
  fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
  putMailerFile("lastcall.fd", lastCall);
  fdCallersCommand("");
  const std::string complete = callersLog();
  // The mail call adds one caller record of 154 bytes.
  ASSERT_EQ(complete.size(), before.size() + 154);

  sweep(
      [&] {
        fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
        putMailerFile("lastcall.fd", lastCall);
      },
      [] { fdCallersCommand(""); },
      [&](int n) {
        const std::string now = callersLog();
        // An append has no valid middle state here: the log is either as before or longer by the
        // whole record, even after a power cut.
        EXPECT_TRUE(now == before || now == complete) << n;
        EXPECT_EQ(mailerFile("lastcall.fd"), lastCall) << n;
      },
      [&](int n) { EXPECT_EQ(callersLog(), complete) << n; });
}

TEST_F(SystemFileFaultsTest, DateFileLeavesTheFileUnderOneOfItsTwoNames) {
  const std::string content = "19-Dec-93 a line\r\n";
  sweep(
      [&] {
        // Clears the directory first, because the previous round ended with the dated name, which
        // would otherwise still be there beside the new SYSTEM.LOG.
        fixture::removeHostTree(bbs_.host("C:\\LOGS"));
        bbs_.writeOnC("C:\\LOGS\\SYSTEM.LOG", content);
      },
      [] { dateFileCommand("C:\\LOGS\\SYSTEM.LOG"); },
      [&](int n) {
        const std::vector<std::string> names = directory("C:\\LOGS");
        // One name at any moment rules out both a lost file and a copy under each name.
        ASSERT_EQ(names.size(), 1u) << n;
        EXPECT_TRUE(names[0] == "SYSTEM.LOG" || names[0] == "93-12-21.LOG") << n << " " << names[0];
        EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\LOGS\\") + names[0]), content) << n;
        // The next run starts from the name it was given.
        if (names[0] != "SYSTEM.LOG") std::filesystem::rename(bbs_.host("C:\\LOGS\\93-12-21.LOG"), bbs_.host("C:\\LOGS\\SYSTEM.LOG"));
      },
      [&](int n) {
        // The finished name carries 93-12-21, not the 19-Dec-93 that stands in the line of the
        // log.
        EXPECT_EQ(directory("C:\\LOGS"), std::vector<std::string>{"93-12-21.LOG"}) << n;
        EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\LOGS\\93-12-21.LOG")), content) << n;
      });
}

}  // namespace
}  // namespace kt
