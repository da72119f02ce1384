// ktool run again and again while a node process appends to the file it
// works on, taking no lock, as the BBS's nodes do (a block every tenth of a
// millisecond or so): every line or record the node appends is kept, once
// and whole, beside every line the command must keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bbsfiles/message_files.h"
#include "process/live_node_bbs.h"
#include "support/caller_builders.h"
#include "support/host_files.h"
#include "support/kept_pieces.h"
#include "support/message_builders.h"
#include "support/node_appender.h"
#include "support/user_builders.h"

namespace kt::fixture {
namespace {

constexpr int kRuns = 20;
constexpr int kPauseMicroseconds = 100;

using Split = FilePieces (*)(std::string_view);
using Block = std::function<std::string(int)>;

std::string sixDigits(int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", number);
  return digits;
}

// Uploads come in no order: the names begin with the letters A to Z in turn.
std::string uploadName(int number) { return char('A' + number % 26) + sixDigits(number) + ".ZIP"; }
std::string uploadEntry(int number) { return uploadName(number) + "  Uploaded by node 1\r\n"; }

// What the file must hold: `before`, and the pieces of every block the node
// wrote (a block in flight at most once).
KeptPieces keptWith(std::vector<std::string> before, const NodeAppendReport& node, const Block& block, Split split) {
  KeptPieces kept{.mustStay = std::move(before)};
  for (int number = 1; number <= node.written; ++number) {
    std::vector<std::string>& into = node.inFlight.count(number) > 0 ? kept.mayStay : kept.mustStay;
    for (std::string& piece : split(block(number)).pieces) into.push_back(std::move(piece));
  }
  return kept;
}

std::string described(const NodeAppendReport& node) {
  return "the node wrote " + std::to_string(node.written) + " blocks, " + std::to_string(node.inFlight.size()) +
         " of them into a file already replaced";
}

// Today's date as dated logs write it ("21-Dec-93"), from the clock ktool reads.
std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%d-%b-%y", std::localtime(&now));
  return text;
}

class LiveNodeProcess : public LiveNodeBbs {
 protected:
  // Starts a node appending `block`s to `path`, runs `arguments` kRuns times
  // (`beforeEachRun` first each time), stops the node and returns its report.
  NodeAppendReport runBesideNode(const std::string& path, const Block& block, const std::vector<std::string>& arguments,
                                 const std::function<void()>& beforeEachRun = {},
                                 const std::function<void(int)>& beforeBlock = {}) {
    NodeAppender node(
        {.path = path, .block = block, .beforeBlock = beforeBlock, .pauseMicroseconds = kPauseMicroseconds});
    for (int run = 0; run < kRuns; ++run) {
      if (beforeEachRun) beforeEachRun();
      runWell(arguments);
    }
    NodeAppendReport report = node.stop();
    EXPECT_EQ(report.error, "");
    return report;
  }
};

TEST_F(LiveNodeProcess, DISABLED_SortFilesKeepsEveryUploadANodeLists) {
  const NodeAppendReport node = runBesideNode(list(), uploadEntry, {"SORTFILES", "UPLOADS"});
  std::vector<std::string> before = entriesKept();
  before.push_back(fileListEntry("GONE.ZIP", "05", "gone") + "\r\n >more on it");
  expectKept(list(), fileListEntriesOf, keptWith(before, node, uploadEntry, fileListEntriesOf), described(node));
}

TEST_F(LiveNodeProcess, DISABLED_PackFilesKeepsEveryUploadANodeListsAndDropsTheGoneFiles) {
  listFilesToTakeAway(kRuns);
  int run = 0;
  // Each upload's file is there before its entry, as the BBS uploads.
  const auto upload = [this](int number) { writeHostFile(uploads() + uploadName(number), ""); };
  const NodeAppendReport node = runBesideNode(
      list(), uploadEntry, {"PACKFILES", "UPLOADS"}, [&] { takeAway(++run); }, upload);
  expectKept(list(), fileListEntriesOf, keptWith(entriesKept(), node, uploadEntry, fileListEntriesOf), described(node));
}

TEST_F(LiveNodeProcess, DISABLED_FdCountKeepsEveryUploadANodeListsAndCountsEachSendOnce) {
  const std::string log = onDrive("LOGS/FD.LOG");
  writeHostFile(log, "");
  // The mailer sends A.ZIP once before each run.
  const auto send = [&] { appendHostFile(log, "+ 21 Dec 03:10:11 XMIT  Sent C:\\FILES\\UPLOADS\\A.ZIP; x\r\n"); };
  const NodeAppendReport node = runBesideNode(list(), uploadEntry, {"FDCOUNT", "C:\\LOGS\\FD.LOG"}, send);
  std::vector<std::string> before = entriesKept();
  before[1] = fileListEntry("A.ZIP", std::to_string(2 + kRuns), "ay");
  before.push_back(fileListEntry("GONE.ZIP", "05", "gone") + "\r\n >more on it");
  expectKept(list(), fileListEntriesOf, keptWith(before, node, uploadEntry, fileListEntriesOf), described(node));
}

TEST_F(LiveNodeProcess, TrimLogKeepsEveryLineANodeLogs) {
  const std::string log = onDrive("LOGS/SYSTEM.LOG");
  const std::vector<std::string> recent = {today() + " 08:00  Ann Lee online at 2400 baud",
                                           today() + " 08:30  Ann Lee offline"};
  const Block logLine = [date = today()](int number) {
    return date + " 09:00  Node 1 log line " + sixDigits(number) + "\r\n";
  };
  // A log has old lines to drop only once: a round for each run.
  std::string faults;
  for (int round = 1; round <= kRuns; ++round) {
    writeHostFile(log, crlfLines({"01-Jan-90 10:00  Old Caller online at 2400 baud",
                                  "01-Jan-90 10:30  Old Caller offline", recent[0], recent[1]}));
    NodeAppender node({.path = log, .block = logLine, .pauseMicroseconds = kPauseMicroseconds});
    runWell({"TRIMLOG", "C:\\LOGS\\SYSTEM.LOG", "30"});
    const NodeAppendReport report = node.stop();
    EXPECT_EQ(report.error, "");
    const std::string text =
        checkKept(crlfLinesOf(readHostFile(log)), keptWith(recent, report, logLine, crlfLinesOf)).text();
    if (!text.empty()) faults += "round " + std::to_string(round) + ", " + described(report) + ":\n" + text;
  }
  EXPECT_EQ(faults, "");
}

// A call that ended with a lost carrier, logged in one write (log-on and
// log-off line), so that no check marker can stand between the two.
std::string lostCall(int number) {
  return "21-Dec-93 10:00  Node Caller online at 2400 baud\r\n"
         "21-Dec-93 10:20  Node Caller offline, Carrier lost, call " +
         sixDigits(number) + "\r\n";
}

class LostCarrierBesideNode : public LiveNodeProcess {
 protected:
  void SetUp() override {
    LiveNodeProcess::SetUp();
    makeHostDirs(onDrive("LOGS"));
    for (const std::string& line : logBefore_) appendHostFile(log_, line + "\r\n");
    writeHostFile(onDrive("KTOOL/CARRIER.TXT"), crlfLines({"Your call of \x04 at \x14 ended without a log-off."}));
    writeHostFile(bbs_.bbsDir() + "USERS.BBS",
                  recordFileBytes(std::vector<UserRecord>{UserRecordBuilder("Node Caller").build()}));
    MessageBaseBuilder().writeTo(bbs_.msgBaseDir());
  }
  // The caller's lost-carrier count: the s16 at offset 150 of the user record.
  int lostCarriersCounted() const {
    const std::string users = readHostFile(bbs_.bbsDir() + "USERS.BBS");
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(users[at]); };
    return static_cast<std::int16_t>(byte(150) | byte(151) << 8);
  }
  int noticesPosted() const {
    return static_cast<int>(readHostFile(bbs_.msgBaseDir() + kHostHeaderFile).size() / MessageHeaderRecord::kSize);
  }
  // The node's lost carriers that lie before the log's last check marker.
  int lostCarriersBeforeTheMarker() const {
    const FilePieces lines = crlfLinesOf(readHostFile(log_));
    int before = 0, sinceMarker = 0;
    for (const std::string& line : lines.pieces) {
      if (line.find("Lost Carrier Check") != std::string::npos) {
        before += sinceMarker;
        sinceMarker = 0;
      } else if (line.find("Node Caller offline, Carrier lost") != std::string::npos) {
        ++sinceMarker;
      }
    }
    return before;
  }

  const std::string log_ = onDrive("LOGS/SYSTEM.LOG");
  const std::vector<std::string> arguments_ = {"LOSTCARRIER", "C:\\LOGS\\SYSTEM.LOG", "C:\\KTOOL\\CARRIER.TXT", "7"};
  const std::vector<std::string> logBefore_ = {"19-Dec-93 09:00  Old Caller online at 2400 baud",
                                               "19-Dec-93 09:10  Old Caller offline, Carrier lost",
                                               "19-Dec-93 10:00  KBBS Utilities Lost Carrier Check"};
};

TEST_F(LostCarrierBesideNode, NoticesEveryLostCarrierANodeLogsOnceBeforeItsMarker) {
  // Every notice posts a message: the node logs its calls at a pace, and at
  // most a thousand of them.
  NodeAppender node({.path = log_, .block = lostCall, .pauseMicroseconds = 500, .limit = 1000});
  std::string unnoticed;
  for (int run = 0; run < kRuns; ++run) {
    runWell(arguments_);
    const int before = lostCarriersBeforeTheMarker(), counted = lostCarriersCounted(), posted = noticesPosted();
    if (before != counted || before != posted)
      unnoticed += "after run " + std::to_string(run + 1) + ": " + std::to_string(before) +
                   " lost carriers before the marker, " + std::to_string(counted) + " counted, " +
                   std::to_string(posted) + " notices\n";
  }
  const NodeAppendReport report = node.stop();
  EXPECT_EQ(report.error, "");
  EXPECT_EQ(unnoticed, "");
  // A last run with the node gone notices the rest.
  runWell(arguments_);
  EXPECT_EQ(lostCarriersCounted(), report.written);
  EXPECT_EQ(noticesPosted(), report.written);
  EXPECT_EQ(lostCarriersBeforeTheMarker(), report.written);
  KeptPieces kept = keptWith(logBefore_, report, lostCall, crlfLinesOf);
  kept.isCommandsOwn = [](const std::string& line) {
    return line.find("KBBS Utilities Lost Carrier Check") != std::string::npos;
  };
  expectKept(log_, crlfLinesOf, kept, described(report));
}

// A call as a node logs it when the caller hangs up: one record appended.
std::string nodeCall(int number) {
  return std::string(CallerRecordBuilder("Node Caller " + sixDigits(number))
                         .city("Nodeville")
                         .line(1)
                         .baud(9600)
                         .call("12-21-93", "15:50", "16:05")
                         .build()
                         .bytes());
}

FilePieces callRecordsOf(std::string_view bytes) { return recordsOf(bytes, CallerRecord::kSize); }

class CallersLogBesideNode : public LiveNodeProcess {
 protected:
  void SetUp() override {
    LiveNodeProcess::SetUp();
    writeCallersLog(bbs_.bbsDir(), {localCall_, modemCall_});
  }
  std::string callersLog() const { return bbs_.bbsDir() + "CALLERS.BBS"; }
  static std::string bytesOf(const CallerRecordBuilder& call) { return std::string(call.build().bytes()); }

  const CallerRecordBuilder localCall_ = CallerRecordBuilder("Sysop").call("12-21-93", "14:00", "14:30").baud(0);
  const CallerRecordBuilder modemCall_ = CallerRecordBuilder("Ann Lee").call("12-21-93", "15:00", "15:20").baud(2400);
};

TEST_F(CallersLogBesideNode, FdCallersKeepsEveryCallANodeLogs) {
  environment_["FD"] = "C:\\FD";
  writeHostFile(onDrive("FD/lastcall.fd"), std::string(mailerLastCall("Hub 2:280/0", "Utrecht", 1041725400).bytes()));
  const NodeAppendReport node = runBesideNode(callersLog(), nodeCall, {"FDCALLERS"});
  KeptPieces kept = keptWith({bytesOf(localCall_), bytesOf(modemCall_)}, node, nodeCall, callRecordsOf);
  // The mail call is added again whenever a node's call is the last one.
  kept.isCommandsOwn = [](const std::string& record) { return record.find("Hub 2:280/0 (Mail)") != std::string::npos; };
  expectKept(callersLog(), callRecordsOf, kept, described(node));
}

TEST_F(CallersLogBesideNode, HideLocalKeepsEveryCallANodeLogs) {
  const NodeAppendReport node = runBesideNode(callersLog(), nodeCall, {"HIDELOCAL", "2400"});
  CallerRecordBuilder hidden = localCall_;
  hidden.baud(2400);
  expectKept(callersLog(), callRecordsOf,
             keptWith({bytesOf(hidden), bytesOf(modemCall_)}, node, nodeCall, callRecordsOf), described(node));
}

}  // namespace
}  // namespace kt::fixture
