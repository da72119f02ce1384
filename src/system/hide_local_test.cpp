/*
 * Runs hideLocalCommand on a log of three calls, two of them local, and compares the whole file
 * afterwards, so a change outside the baud rate fields shows up too. Besides the accepted and
 * refused rates, the tests cover a second run, a partial last record and a missing log. The last
 * test uses an Env that rewrites a record after the command has read the log and before it writes
 * the new rates.
 */
#include <gtest/gtest.h>

#include "support/caller_builders.h"
#include "support/system_test_bbs.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::CallerRecordBuilder;
using fixture::SystemTestBbs;

class HideLocalTest : public ::testing::Test {
 protected:
  std::string callersLog() const { return fixture::readHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS"); }
  SystemTestBbs bbs_;
};

// The first and third calls have rate 0 and are the ones to change; the 14400 call must stay. The
// odd value in byte 130, behind the times, shows that bytes outside the rate field survive.
const std::vector<CallerRecordBuilder> kCalls = {
    CallerRecordBuilder("Ann Lee").call("12-20-93", "10:00", "10:20").baud(0).byte(130, 0x77),
    CallerRecordBuilder("Bob Gray").call("12-20-93", "11:00", "11:20").baud(14400),
    CallerRecordBuilder("Sysop").call("12-21-93", "09:00", "09:05").baud(0).line(2),
};

// A fraction is rounded for the record, 9600.4 to 9600, while the screen repeats the argument as
// typed. Read as a signed field, 38400 would be -27136.
TEST_F(HideLocalTest, GivesOnlyTheLocalCallsTheBaudRate) {
  const struct {
    const char* arguments;
    std::uint16_t stored;
  } cases[] = {
      {"2400", 2400},
      {"9600.4", 9600},
      {"38400", 38400},  // the unsigned bit pattern of the 16-bit field
      {"65535", 65535},
  };
  for (const auto& c : cases) {
    // Each rate needs a fresh log, since a run leaves no call with rate 0 for the next one.
    fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
    bbs_.screen.clear();
    hideLocalCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), SystemTestBbs::heading("Hide Local Callers") + "Converting local calls to " +
                                      c.arguments + " baud.\r\n\r\n");
    std::vector<CallerRecordBuilder> expected = kCalls;
    expected[0].baud(c.stored);
    expected[2].baud(c.stored);
    EXPECT_EQ(callersLog(), fixture::callersLogBytes(expected)) << c.arguments;
  }
}

// After the first run no call has rate 0, so 9600 finds nothing to change. The 60 zero bytes at
// the end are too short for a record; taken for one, they would get a rate at 462 + 100 and the
// file would grow from 522 to 564 bytes.
TEST_F(HideLocalTest, ASecondRunChangesNothingAndAPartialLastRecordStaysAsItIs) {
  const std::string partial(60, '\0');
  fixture::writeHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS", fixture::callersLogBytes(kCalls) + partial);
  hideLocalCommand("2400");
  const std::string once = callersLog();
  EXPECT_EQ(once.size(), 3 * 154 + partial.size());
  EXPECT_EQ(once.substr(3 * 154), partial);
  hideLocalCommand("9600");
  EXPECT_EQ(callersLog(), once);
}

TEST_F(HideLocalTest, RefusesTextsThatAreNoBaudRateAndAMissingLog) {
  const std::string help = SystemTestBbs::helpText("hidelocal");
  fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
  // "24OO" is written with letters, not zeros, and would read as 24 if only its leading digits
  // counted. -300 and 70000 lie outside the 0 to 65535 the field can hold.
  for (const char* arguments : {"", "?", "24OO", "FAST", "-300", "70000"}) {
    bbs_.screen.clear();
    hideLocalCommand(arguments);
    EXPECT_EQ(bbs_.screen.text(), help) << arguments;
    EXPECT_EQ(callersLog(), fixture::callersLogBytes(kCalls)) << arguments;
  }
  fixture::removeHostTree(bbs_.bbs.bbsDir() + "CALLERS.BBS");
  bbs_.screen.clear();
  hideLocalCommand("2400");
  EXPECT_EQ(bbs_.screen.text(), SystemTestBbs::heading("Hide Local Callers") + "Can't find " + bbs_.bbs.bbsDir() +
                                    " CALLERS.BBS\r\n\r\n");
  // A missing log must not come into being through the open for writing.
  EXPECT_FALSE(fixture::hostFileExists(bbs_.bbs.bbsDir() + "CALLERS.BBS"));
}

// A node ends a local call while HIDELOCAL works: it writes the call's
// record again with its log-off time (straight through the system, as the
// node does) after HIDELOCAL read the log and before it writes.
class NodeEndsACall : public FaultInjectingEnv {
 public:
  NodeEndsACall(Env& base, std::string hostLog, std::string ended)
      : FaultInjectingEnv(base), hostLog_(std::move(hostLog)), ended_(std::move(ended)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The command opens the log for reading and writing only after it has read the records, so
    // this moment lies between its read and its writes.
    if (mode == OpenMode::kReadWrite && !ended_.empty()) {
      std::string log = fixture::readHostFile(hostLog_);
      // The third record, bytes 308 to 461, is replaced before the real open, so the command's
      // handle sees the node's version.
      log.replace(2 * 154, 154, ended_);
      fixture::writeHostFile(hostLog_, log);
      ended_.clear();
    }
    return FaultInjectingEnv::open(path, mode);
  }

 private:
  std::string hostLog_, ended_;
};

// The command still has the log-off time 09:05 in memory while the file already says 09:45.
// Writing the whole record back would lose the new time; writing just the rate, at 308 + 100,
// keeps both changes.
TEST_F(HideLocalTest, WhatANodeWritesIntoARecordMeanwhileStaysBesideTheNewRate) {
  fixture::writeCallersLog(bbs_.bbs.bbsDir(), kCalls);
  CallerRecordBuilder ended = kCalls[2];
  ended.call("12-21-93", "09:00", "09:45");
  NodeEndsACall node(realEnv(), bbs_.bbs.bbsDir() + "CALLERS.BBS", std::string(ended.build().bytes()));
  node.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(node);
  hideLocalCommand("2400");
  std::vector<CallerRecordBuilder> expected = kCalls;
  expected[0].baud(2400);
  expected[2] = ended.baud(2400);
  EXPECT_EQ(callersLog(), fixture::callersLogBytes(expected));
}

}  // namespace
}  // namespace kt
