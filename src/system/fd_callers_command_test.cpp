/*
 * Runs fdCallersCommand against a test BBS and checks that the front door's last mail call becomes
 * one record at the end of CALLERS.BBS. The tests put the mailer's last-call file and, where
 * needed, an earlier log on the host, run the command and compare the whole log byte for byte, so
 * a changed byte in an older record fails as well. The FD and TASK variables and the command's
 * argument decide which last-call file is read. The last test swaps in an Env that lets another
 * node write to the log between the command's open and its own write.
 */
#include <gtest/gtest.h>

#include "support/caller_builders.h"
#include "system/mailer_test_support.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::CallerRecordBuilder;
using testing_platform::ScopedVariable;

const std::string kHeading = fixture::SystemTestBbs::heading("Update Last Callers From Front Door");

class FdCallersTest : public MailerTest {
 protected:
  // A CALLERS.BBS record spelled out: name, zero bytes, city, line, 0, baud 0,
  // the date and both times, zero bytes.
  static std::string mailCallBytes(const std::string& name, const std::string& city, int line,
                                   const std::string& date, const std::string& time) {
    // With a length byte in front of each text the parts make 36 + 36 + 26 + 1 + 1 + 2 + 9 + 6 + 6
    // + 31 = 154 bytes, one whole callers log record. Both times are the same because a mail call
    // has one moment, not a log-on and a log-off.
    return pstring(name, 35) + std::string(36, '\0') + pstring(city, 25) + std::string(1, static_cast<char>(line)) +
           std::string(1, '\0') + s16(0) + pstring(date, 8) + pstring(time, 5) + pstring(time, 5) +
           std::string(31, '\0');
  }
  void putLastCaller(const std::string& name, const std::string& city, std::int32_t seconds) {
    putMailerFile("lastcall.fd", std::string(fixture::mailerLastCall(name, city, seconds).bytes()));
  }
  const std::string earlier = fixture::callersLogBytes({CallerRecordBuilder("Ann Lee").call("12-20-93", "10:00", "10:20")});
  // The usual state for a test: FD set and no TASK. The tables below shadow both variables with
  // locals where a case needs something else.
  ScopedVariable fd_{"FD", "C:\\FD"};
  ScopedVariable task_{"TASK", std::nullopt};
};

TEST_F(FdCallersTest, AddsTheMailersLastMailCallOnce) {
  fixture::writeHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS", earlier);
  putLastCaller("Fido Mailer 2:280/5", "Amsterdam", 756489900);  // 21 Dec 1993 16:05
  fdCallersCommand("");
  const std::string added = mailCallBytes("Fido Mailer 2:280/5 (Mail)", "Amsterdam", 1, "12-21-93", "16:05");
  EXPECT_EQ(bbs_.screen.text(), kHeading + "Adding Fido Mailer 2:280/5 (Mail)\r\n\r\n");
  EXPECT_EQ(callersLog(), earlier + added);
  bbs_.screen.clear();
  // The last-call file has not changed, so the second run must recognise its own record and leave
  // the log at two records.
  fdCallersCommand("");
  EXPECT_EQ(bbs_.screen.text(), kHeading + "Fido Mailer 2:280/5 (Mail) already listed.\r\n\r\n");
  EXPECT_EQ(callersLog(), earlier + added);
}

// The name field holds 35 characters and " (Mail)" takes 7, so a long name is cut to 28 before the
// suffix goes on; the city is cut to 25. The seconds are 5 Jan 2003 00:10 and 29 Feb 2000 23:59,
// which puts the two-digit years 03 and 00 into the record.
TEST_F(FdCallersTest, CutsNameAndCityAndWritesTheTasksLineInBothCenturies) {
  const struct {
    std::string name, city;
    std::int32_t seconds;
    const char* task;
    std::string record;
  } cases[] = {
      {"A Mailer Whose Name Is Much Longer", "A City Name Longer Than Twenty-Five", 1041725400, nullptr,
       mailCallBytes("A Mailer Whose Name Is Much  (Mail)", "A City Name Longer Than T", 1, "01-05-03", "00:10")},
      {"Node 1:2/3", "Here", 951868740, "2",
       mailCallBytes("Node 1:2/3 (Mail)", "Here", 3, "02-29-00", "23:59")},
  };
  for (const auto& c : cases) {
    // Without a log the command has to create it, and the expected file is then the one record
    // alone.
    fixture::removeHostTree(bbs_.bbs.bbsDir() + "CALLERS.BBS");
    // A null task must become nullopt before it reaches std::string, which cannot be built from a
    // null pointer.
    ScopedVariable task("TASK", c.task ? std::optional<std::string>(c.task) : std::nullopt);
    const std::string file = c.task ? std::string("lastc") + c.task + ".fd" : "lastcall.fd";
    putMailerFile(file, std::string(fixture::mailerLastCall(c.name, c.city, c.seconds).bytes()));
    fdCallersCommand(c.task ? "C:\\FD\\" : "");
    EXPECT_EQ(callersLog(), c.record) << c.name;
  }
}

// An empty lastCall puts an empty file there, while nullopt leaves none: the first ends after the
// heading, the second names the missing path. A directory given as argument makes TASK necessary,
// and a name ending in "(BBS)" is no mail call.
TEST_F(FdCallersTest, EndsWithItsMessageWritingNothing) {
  fixture::writeHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS", earlier);
  const struct {
    std::optional<std::string> lastCall;  // nothing: no file
    std::optional<std::string> fd, task;
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"", std::nullopt, std::nullopt, "", kHeading + "FD environment variable not found.\r\n\r\n"},
      {"", "C:\\FD", std::nullopt, "C:\\FD", kHeading + "TASK environment variable not found.\r\n\r\n"},
      {std::nullopt, "C:\\FD", std::nullopt, "", kHeading + "C:\\FD\\lastcall.fd not found.\r\n\r\n"},
      {"", "C:\\FD", std::nullopt, "", kHeading},
      {std::string(fixture::mailerLastCall("Ann Lee (BBS)", "Springfield", 756489900).bytes()), "C:\\FD",
       std::nullopt, "", kHeading + "Last call was a BBS call.\r\n\r\n"},
      {"", "C:\\FD", std::nullopt, "?", kHeading + fixture::SystemTestBbs::helpText("fdcallers")},
  };
  for (const auto& c : cases) {
    // The file of the case before would otherwise still be there for the case that wants none.
    fixture::removeHostTree(bbs_.host("C:\\FD\\lastcall.fd"));
    if (c.lastCall) putMailerFile("lastcall.fd", *c.lastCall);
    ScopedVariable fd("FD", c.fd);
    ScopedVariable task("TASK", c.task);
    bbs_.screen.clear();
    fdCallersCommand(c.arguments);
    EXPECT_EQ(bbs_.screen.text(), c.shown) << c.shown;
    EXPECT_EQ(callersLog(), earlier) << c.shown;
  }
}

// A node logs a call in the moment the mail call is added (straight through
// the system, as a node does).
class NodeLogsACall : public FaultInjectingEnv {
 public:
  NodeLogsACall(Env& base, std::string hostLog, std::string call)
      : FaultInjectingEnv(base), hostLog_(std::move(hostLog)), call_(std::move(call)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The log is opened first and the node's call added after it, so the command already holds its
    // file when the log grows. A write position taken from the length seen earlier would land on
    // the node's record.
    std::unique_ptr<File> file = FaultInjectingEnv::open(path, mode);
    if (mode != OpenMode::kRead && !call_.empty() && path.ends_with("CALLERS.BBS")) {
      fixture::appendHostFile(hostLog_, call_);
      // Emptying the call keeps a second open of the log from adding it again.
      call_.clear();
    }
    return file;
  }

 private:
  std::string hostLog_, call_;
};

TEST_F(FdCallersTest, ACallANodeLogsInTheSameMomentStaysBeforeTheMailCall) {
  fixture::writeHostFile(bbs_.bbs.bbsDir() + "CALLERS.BBS", earlier);
  putLastCaller("Fido Mailer 2:280/5", "Amsterdam", 756489900);
  const std::string nodeCall = fixture::callersLogBytes({CallerRecordBuilder("Bob Gray").call("12-21-93", "16:00", "16:05")});
  NodeLogsACall node(realEnv(), bbs_.bbs.bbsDir() + "CALLERS.BBS", nodeCall);
  // The node's Env wraps the real one and not the test's fake, so the fixed clock has to be handed
  // over.
  node.fixedNow = bbs_.fake.fixedNow;
  const ScopedEnv use(node);
  fdCallersCommand("");
  EXPECT_EQ(callersLog(), earlier + nodeCall + mailCallBytes("Fido Mailer 2:280/5 (Mail)", "Amsterdam", 1, "12-21-93", "16:05"));
}

}  // namespace
}  // namespace kt
