/*
 * Runs callersCommand on a prepared caller log and user base, then compares the screen text and
 * the exact bytes of the mailer's two files. The fixture supplies the users, Ann's usual call and
 * the records expected from it; logCalls writes the log, and putMailerFile sets what the mailer's
 * files hold beforehand. The first tests cover writing: appending, repeating, an empty history,
 * and the conversion of dates, spans and names. The later ones cover the early exits, where the
 * mailer's directory must stay empty, and a directory that doesn't exist.
 */
#include <gtest/gtest.h>

#include "support/caller_builders.h"
#include "support/user_builders.h"
#include "system/mailer_test_support.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::CallerRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;
using testing_platform::ScopedVariable;

const std::string kHeading = fixture::SystemTestBbs::heading("Update Front Door Inbound History");

// FD points to a directory and TASK is unset for the tests; a test that needs other values
// declares its own ScopedVariable, which holds until its scope ends.
class CallersTest : public MailerTest {
 protected:
  CallersTest() {
    // "Ann Leeds" stands first to show that a name merely beginning alike isn't taken, and the
    // second "Ann Lee", with count 99, that the first match wins. The bytes 40 and 9C, low byte
    // first, make 40,000.
    UserBaseBuilder base;
    // 40,000 KB uploaded (more than a signed word holds), count 12 at offset 144.
    base.add(UserRecordBuilder("Ann Leeds"))
        .add(UserRecordBuilder("Ann Lee").byte(140, 0x40).byte(141, 0x9C).byte(144, 12))
        .add(UserRecordBuilder("Ann Lee").byte(144, 99))
        .add(UserRecordBuilder("Christopher Columbus-Smithson").byte(140, 5));
    base.write(bbs_.bbs.bbsDir());
  }
  void logCalls(const std::vector<CallerRecordBuilder>& calls) { fixture::writeCallersLog(bbs_.bbs.bbsDir(), calls); }
  // From 15:50 to 16:05 is the span of 15 minutes expected in annsHistory.
  static CallerRecordBuilder annsCall() {
    return CallerRecordBuilder("Ann Lee").city("Springfield").line(1).extraByte(7).baud(2400).call("12-21-93", "15:50",
                                                                                                   "16:05");
  }
  // 40,000 KB times 1000 gives the 40000000 here, and the count 12 gives 12000. The time is the
  // second one of the call, 16:05.
  const std::string annsHistory =
      historyBytes(1993, 12, 21, 16, 5, "Ann Lee (BBS)", "Springfield", 15, 40000000, 12000, 7);
  // 756489900 is 21 December 1993, 16:05, counted in seconds from 1970 with no time zone shift.
  const std::string annsLastCall = lastCallBytes("Ann Lee (BBS)", "Springfield", 2, 280, 1, 756489900);
  ScopedVariable fd_{"FD", "C:\\FD"};
  ScopedVariable task_{"TASK", std::nullopt};
};

TEST_F(CallersTest, AddsTheLastCallOnceAndRewritesTheLastCallerEveryTime) {
  // A record of another call, so that the history's last record differs from Ann's and hers is
  // appended.
  const std::string older = historyBytes(1993, 12, 20, 9, 0, "Bob (BBS)", "X", 3, 0, 0, 0);
  logCalls({CallerRecordBuilder("Bob").call("12-20-93", "08:57", "09:00"), annsCall()});
  putMailerFile("inbound.his", older);
  // Six bytes longer than the record, to show that the tail is left as it was.
  putMailerFile("lastcall.fd", std::string(90, 'x'));
  callersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading + "Adding Ann Lee\r\n\r\n");
  EXPECT_EQ(mailerFile("inbound.his"), older + annsHistory);
  EXPECT_EQ(mailerFile("lastcall.fd"), annsLastCall + std::string(6, 'x'));

  // Refilled with other bytes, so the check below proves that the second run wrote the record
  // again although the history was left alone.
  putMailerFile("lastcall.fd", std::string(84, 'y'));
  bbs_.screen.clear();
  callersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading + "Ann Lee already listed.\r\n\r\n");
  EXPECT_EQ(mailerFile("inbound.his"), older + annsHistory);
  EXPECT_EQ(mailerFile("lastcall.fd"), annsLastCall);
}

TEST_F(CallersTest, StartsAnEmptyHistoryWithOneRecordAndLeavesAnEmptyLastCallFileEmpty) {
  logCalls({annsCall()});
  callersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading);
  EXPECT_EQ(mailerFile("inbound.his"), annsHistory);
  EXPECT_EQ(mailerFile("lastcall.fd"), "");
  // The history now ends with this call, so the second run must not add it twice.
  callersCommand("");
  EXPECT_EQ(mailerFile("inbound.his"), annsHistory);
}

TEST_F(CallersTest, WritesTheCallsDateTimeSpanAndNameAsTheMailerReadsThem) {
  // The history bytes carry the date in parts and the last-caller bytes carry it in seconds, so a
  // case checks both conversions, the leap day of 2000 among them.
  const struct {
    CallerRecordBuilder call;
    std::string history;
    std::string lastCall;
  } cases[] = {
      // After 1999 the year is 20yy, and a call over midnight spans 20 minutes.
      {CallerRecordBuilder("Ann Lee").city("Oslo").call("01-05-03", "23:50", "00:10"),
       historyBytes(2003, 1, 5, 0, 10, "Ann Lee (BBS)", "Oslo", 20, 40000000, 12000, 0),
       lastCallBytes("Ann Lee (BBS)", "Oslo", 2, 280, 1, 1041725400)},
      // Only the minutes of a span of more than an hour.
      {CallerRecordBuilder("Ann Lee").call("02-29-00", "10:00", "11:15"),
       historyBytes(2000, 2, 29, 11, 15, "Ann Lee (BBS)", "", 15, 40000000, 12000, 0),
       lastCallBytes("Ann Lee (BBS)", "", 2, 280, 1, 951822900)},
      // A 29-character name: 24 characters and " (BBS)".
      {CallerRecordBuilder("Christopher Columbus-Smithson").call("12-21-93", "16:00", "16:05"),
       historyBytes(1993, 12, 21, 16, 5, "Christopher Columbus-Smi (BBS)", "", 5, 5000, 0, 0),
       lastCallBytes("Christopher Columbus-Smi (BBS)", "", 2, 280, 1, 756489900)},
  };
  // Both files are reset for each case: an empty history ends up with exactly one record, and the
  // 84 bytes of x are needed because an empty last-caller file isn't written.
  for (const auto& c : cases) {
    logCalls({c.call});
    putMailerFile("inbound.his", "");
    putMailerFile("lastcall.fd", std::string(84, 'x'));
    callersCommand("");
    EXPECT_EQ(mailerFile("inbound.his"), c.history);
    EXPECT_EQ(mailerFile("lastcall.fd"), c.lastCall);
  }
}

// With the directory as argument, FD may be unset, and TASK 3 leads to inb3.his and lastc3.fd. The
// usual directory must stay empty.
TEST_F(CallersTest, UsesTheFilesOfTheTaskWhenTheDirectoryIsGiven) {
  logCalls({annsCall()});
  fixture::makeHostDirs(bbs_.host("C:\\FD3") + "/");
  ScopedVariable task("TASK", "3");
  ScopedVariable fd("FD", std::nullopt);
  // Filled beforehand, since the command leaves an empty last-caller file as it is.
  fixture::writeHostFile(bbs_.host("C:\\FD3\\lastc3.fd"), std::string(84, 'x'));
  callersCommand("C:\\FD3");
  EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\FD3\\inb3.his")), annsHistory);
  EXPECT_EQ(fixture::readHostFile(bbs_.host("C:\\FD3\\lastc3.fd")), annsLastCall);
  EXPECT_EQ(mailerDirectory(), std::vector<std::string>{});
}

TEST_F(CallersTest, EndsWithItsMessageWritingNothing) {
  const std::string bbsDir = bbs_.bbs.bbsDir();
  const struct {
    std::vector<CallerRecordBuilder> calls;  // empty: no CALLERS.BBS
    // No value leaves the variable unset, while "" sets it to nothing; both lead to the same
    // message. With a directory given, it is TASK that is asked for.
    std::optional<std::string> fd, task;
    const char* arguments;
    std::string shown;
  } cases[] = {
      {{annsCall()}, std::nullopt, std::nullopt, "", kHeading + "FD environment variable not found.\r\n\r\n"},
      {{annsCall()}, "", std::nullopt, "", kHeading + "FD environment variable not found.\r\n\r\n"},
      {{annsCall()}, "C:\\FD", std::nullopt, "C:\\FD", kHeading + "TASK environment variable not found.\r\n\r\n"},
      {{}, "C:\\FD", std::nullopt, "", kHeading + bbsDir + "callers.bbs not found.\r\n\r\n"},
      {{CallerRecordBuilder("Bob Gray (Mail)").call("12-21-93", "16:00", "16:05")},
       "C:\\FD",
       std::nullopt,
       "",
       kHeading + "Last call was a mail call.\r\n\r\n"},
      // The name must match exactly, case and all.
      {{CallerRecordBuilder("ann lee").call("12-21-93", "16:00", "16:05")},
       "C:\\FD",
       std::nullopt,
       "",
       kHeading + "ann lee not found.\r\n\r\n"},
      {{annsCall()}, "C:\\FD", "1", "?", kHeading + fixture::SystemTestBbs::helpText("callers")},
  };
  for (const auto& c : cases) {
    // The log of the previous case is still on disk, so the case without one has to remove it.
    if (c.calls.empty())
      fixture::removeHostTree(bbsDir + "CALLERS.BBS");
    else
      logCalls(c.calls);
    ScopedVariable fd("FD", c.fd);
    ScopedVariable task("TASK", c.task);
    bbs_.screen.clear();
    callersCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), c.shown) << c.arguments;
    // The directory is listed after each case, since an early exit must not leave even an empty
    // file behind.
    EXPECT_EQ(mailerDirectory(), std::vector<std::string>{}) << c.shown;
  }
}

// An empty log ends the command silently after the heading. A missing CONFIG.BBS is reported by
// name, though the call and its user were found.
TEST_F(CallersTest, AnEmptyCallersLogOrAMissingConfigBbsWritesNothing) {
  fixture::writeHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS", "");
  callersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading);
  logCalls({annsCall()});
  fixture::removeHostTree(bbs_.toolDir() + "CONFIG.BBS");
  bbs_.screen.clear();
  callersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading + bbs_.toolDir() + "CONFIG.BBS not found.\r\n\r\n");
  EXPECT_EQ(mailerDirectory(), std::vector<std::string>{});
}

// Unlike the cases above, this one ends in an exception and not in a message and a normal return.
TEST_F(CallersTest, AMissingMailerDirectoryIsAnError) {
  logCalls({annsCall()});
  ScopedVariable fd("FD", "C:\\NOFD");
  EXPECT_THROW(callersCommand(""), DosError);
}

}  // namespace
}  // namespace kt
