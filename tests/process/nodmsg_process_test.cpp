// The BBS runs nodmsg as a door at a caller's logon, in the node's directory
// that holds the door information file.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "bbsfiles/node_files.h"
#include "support/host_files.h"
#include "support/node_builders.h"
#include "support/process_runner.h"
#include "support/temp_bbs.h"

namespace kt::fixture {
namespace {

NodeRecord node(const char* name, std::uint8_t status) {
  NodeRecord record = nodeRecord(name, status);
  record.setU8(50, 0x77);
  return record;
}

// The node is passed as text because a door file may carry more than a number, such as "2/5";
// lineEnd lets one test write the same file with CR LF or with LF alone.
std::string doorInfo(const char* node, const char* first, const char* last, const char* lineEnd) {
  DoorInfoBuilder info;
  info.node = node;
  info.firstName = first;
  info.lastName = last;
  return info.text(lineEnd);
}

// Sets up the three places nodmsg reads: the node's directory, which is its current directory and
// holds the door file; KTOOL_HOME with NODMSG.CFG; and the BBS's common directory with the table
// of nodes. No door file is written here, so each test adds the one it needs.
class NodmsgProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = bbs_.root() + "/PROGRAM/";
    nodeDir_ = bbs_.root() + "/NODE2/";
    makeHostDirs(home_);
    makeHostDirs(nodeDir_);
    // The part before the comma is the caller's name and the rest is the text to send; DEFAULT
    // serves callers who have no line of their own.
    writeHostFile(home_ + "NODMSG.CFG", crlfLines({"DEFAULT,A caller has logged on", "JOHN SMITH,John is on line 2"}));
    // A node's number is its place in this table: Ann Lee is on 1, John Smith on 2, Bob Gray on 4,
    // and the nameless record 3 counts as not in use.
    writeHostFile(bbs_.commonDir() + "KUSERON.BBS", nodesOnlineBytes({node("Ann Lee", 0x01), node("John Smith", 0x01),
                                                                      node("", 0x03), node("Bob Gray", 0x05)}));
    // Node 1 already has a message waiting, so the tests can tell appending from overwriting.
    writeHostFile(bbs_.commonDir() + "nodmsg1", "/MESSAGE,Bob Gray,4/\r\nBob is here\r\n/END/\r\n");
  }
  std::map<std::string, std::string> environment(const std::string& locale = "C") {
    return {{"KBBS", bbs_.root() + "/BBS"}, {"KTOOL_HOME", home_}, {"LC_ALL", locale}, {"PATH", "/usr/bin:/bin"}};
  }
  ProcessResult run(const std::string& locale = "C") { return runProcess(NODMSG_BINARY, {}, environment(locale), nodeDir_); }
  std::string common(const char* name) { return readHostFile(bbs_.commonDir() + name); }

  TempBbs bbs_;
  std::string home_, nodeDir_;
};

// What the C locale shows: "ss" for the sharp s and dashes for the line. The rule is 45 wide, the
// width of the title with the single character.
const std::string kBanner = "\nKestrel BBS Multi-Line Message Utility v1.00ss\n" + std::string(45, '-') + "\n\n";

// John Smith calls on node 2, so his own node is passed over, node 3 is reported as not in use,
// and nodes 1 and 4 get the block.
TEST_F(NodmsgProcessTest, SendsTheCallersMessageToTheOtherNodesInUse) {
  for (const char* lineEnd : {"\r\n", "\n"}) {
    // The framework has already run SetUp once; running it again puts nodmsg1 back to its single
    // waiting message before the other line ending is tried.
    SetUp();
    writeHostFile(nodeDir_ + "DORINFO1.DEF", doorInfo("2", "JOHN", "SMITH", lineEnd));
    const ProcessResult result = run();
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    const std::string commonDir = bbs_.commonDir();
    EXPECT_EQ(result.output, kBanner + "Writing " + commonDir + "NODMSG1\nNode 3 not in use.\nWriting " + commonDir +
                                 "NODMSG4\n");
    // The sender is spelled as in the node table, not in the door file's capitals, while the text
    // comes from the JOHN SMITH line of NODMSG.CFG.
    const std::string block = "/MESSAGE,John Smith,2/\r\nJohn is on line 2\r\n/END/\r\n";
    EXPECT_EQ(common("nodmsg1"), "/MESSAGE,Bob Gray,4/\r\nBob is here\r\n/END/\r\n" + block);
    EXPECT_FALSE(hostFileExists(commonDir + "nodmsg2"));
    EXPECT_FALSE(hostFileExists(commonDir + "nodmsg3"));
    EXPECT_EQ(common("nodmsg4"), block);
    // SetUp does not reset this file, so the next round would append a second block to it.
    removeHostTree(commonDir + "nodmsg4");
  }
}

// The table has four records, so node 9 has no record to take a sender from and no node of its own
// to pass over: nodes 1, 2 and 4 all get the block. Ann Lee has no line in NODMSG.CFG and so gets
// the DEFAULT text.
TEST_F(NodmsgProcessTest, ANodeOutsideTheTableSendsToEveryNodeWithoutASender) {
  writeHostFile(nodeDir_ + "DORINFO1.DEF", doorInfo("9", "ANN", "LEE", "\r\n"));
  writeHostFile(nodeDir_ + "DORINFO2.DEF", doorInfo("2", "JOHN", "SMITH", "\r\n"));  // not the first in name order
  const ProcessResult result = run("C.UTF-8");
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  const std::string commonDir = bbs_.commonDir();
  EXPECT_EQ(result.output, "\nKestrel BBS Multi-Line Message Utility v1.00\u00DF\n" +
                               [] {
                                 // The line character takes several bytes in UTF-8, so the
                                 // repeating constructor of std::string cannot build the rule.
                                 std::string rule;
                                 for (int i = 0; i < 45; ++i) rule += "\u2500";
                                 return rule;
                               }() +
                               "\n\nWriting " + commonDir + "NODMSG1\nWriting " + commonDir +
                               "NODMSG2\nNode 3 not in use.\nWriting " + commonDir + "NODMSG4\n");
  const std::string block = "/MESSAGE,,9/\r\nA caller has logged on\r\n/END/\r\n";
  EXPECT_EQ(common("nodmsg2"), block);
  EXPECT_EQ(common("nodmsg4"), block);
}

// The steps build on each other: what one run lacks is mostly still missing in the next, so the
// message shown also tells which file is looked for first.
TEST_F(NodmsgProcessTest, MissingFilesAndShortDoorFilesEndTheRunWithoutWriting) {
  const std::string before = common("nodmsg1");
  const ProcessResult noDoorFile = run();
  EXPECT_EQ(noDoorFile.exitStatus, 1);
  EXPECT_EQ(noDoorFile.output, kBanner + "Can't find DORINFO?.DEF\n");

  writeHostFile(nodeDir_ + "DORINFO1.DEF", "ONE\r\nTWO\r\n");
  const ProcessResult shortFile = run();
  EXPECT_EQ(shortFile.exitStatus, 1);
  EXPECT_EQ(shortFile.output, kBanner + "Error 62 occurred.\n");

  writeHostFile(nodeDir_ + "DORINFO1.DEF", doorInfo("2", "JOHN", "SMITH", "\r\n"));
  removeHostTree(bbs_.commonDir() + "KUSERON.BBS");
  const ProcessResult noNodes = run();
  EXPECT_EQ(noNodes.exitStatus, 1);
  EXPECT_EQ(noNodes.output, kBanner + "Can't find " + bbs_.commonDir() + "KUSERON.BBS\n");

  // KUSERON.BBS is still gone, yet the message names NODMSG.CFG: the configuration is looked for
  // before the node table.
  removeHostTree(home_ + "NODMSG.CFG");
  const ProcessResult noConfig = run();
  EXPECT_EQ(noConfig.exitStatus, 1);
  EXPECT_EQ(noConfig.output, kBanner + "Can't find " + home_ + "NODMSG.CFG\n");

  // With neither a line for John Smith nor a DEFAULT there is nothing to send. The run ends well
  // and does not complain about the node table, which is still missing.
  writeHostFile(home_ + "NODMSG.CFG", "ANN LEE,Ann is here\r\n");
  const ProcessResult noMessage = run();
  EXPECT_EQ(noMessage.exitStatus, 0);
  EXPECT_EQ(noMessage.output, kBanner);
  EXPECT_EQ(common("nodmsg1"), before);
}

// --help and --version answer without reading the door file or writing to a
// node; an unknown option is refused before anything runs.
TEST_F(NodmsgProcessTest, OptionsTouchNoNodesFile) {
  // The door file is valid, so a run that overlooked its option would write to nodes 1 and 4 and
  // be caught below.
  writeHostFile(nodeDir_ + "DORINFO1.DEF", doorInfo("2", "JOHN", "SMITH", "\r\n"));
  const std::string before = common("nodmsg1");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string output, errors;
  };
  const std::string usage = "Usage: nodmsg\n       nodmsg --help | -h | --version\n";
  const std::string version = "nodmsg (Kestrel BBS Multi-Line Message Utility) 1.00ss\n";
  // The case with -x before --help shows that a later --help does not rescue an unknown option.
  const std::vector<Case> cases = {
      {{"--version"}, 0, version, ""},
      {{"--help"}, 0, "", ""},
      {{"-h"}, 0, "", ""},
      {{"--bogus"}, 2, "", "nodmsg: unknown option --bogus\n" + usage},
      {{"-x", "--help"}, 2, "", "nodmsg: unknown option -x\n" + usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProcessResult result = runProcess(NODMSG_BINARY, c.arguments, environment(), nodeDir_);
    EXPECT_EQ(result.exitStatus, c.status);
    // The help text goes on after the usage, so only its start is compared; the empty output in
    // the two help cases is not used.
    if (c.arguments.front() == "--help" || c.arguments.front() == "-h")
      EXPECT_EQ(result.output.substr(0, version.size() + usage.size()), version + "Usage: nodmsg\n       nodmsg --help | -h | --version\n");
    else
      EXPECT_EQ(result.output, c.output);
    EXPECT_EQ(result.errors, c.errors);
    EXPECT_EQ(common("nodmsg1"), before);
    EXPECT_FALSE(hostFileExists(bbs_.commonDir() + "nodmsg4"));
  }
}

TEST_F(NodmsgProcessTest, TheDirectoriesAreCheckedAsKtoolChecksThem) {
  writeHostFile(nodeDir_ + "DORINFO1.DEF", doorInfo("2", "JOHN", "SMITH", "\r\n"));
  std::map<std::string, std::string> noBbs = environment();
  noBbs.erase("KBBS");
  ProcessResult result = runProcess(NODMSG_BINARY, {}, noBbs, nodeDir_);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, kBanner + "KBBS environment variable not found.\n");

  std::map<std::string, std::string> missingTool = environment();
  // A missing KTOOL directory is no reason to stop: the run warns, falls back to the BBS directory
  // and still delivers the message.
  missingTool["KTOOL"] = bbs_.root() + "/NOTOOL";
  result = runProcess(NODMSG_BINARY, {}, missingTool, nodeDir_);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, kBanner + bbs_.root() + "/NOTOOL directory not found.  Using " + bbs_.bbsDir() +
                               "\n\nWriting " + bbs_.commonDir() + "NODMSG1\nNode 3 not in use.\nWriting " +
                               bbs_.commonDir() + "NODMSG4\n");

  // The path is given without a separator at its end, and the message shows it with one.
  bbs_.kconfig.commonPath = bbs_.root() + "/GONE";
  bbs_.writeConfiguration();
  result = run();
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, kBanner + "Can't find " + bbs_.root() + "/GONE/\n");
}

// Callers logging on at many nodes at the same moment: each block stands
// whole in the receiving node's file.
TEST_F(NodmsgProcessTest, BlocksOfCallersLoggingOnTogetherNeverMix) {
  constexpr int kCallers = 24;
  std::vector<std::string> expected;
  for (int k = 0; k < kCallers; ++k) {
    const std::string dir = bbs_.root() + "/CALLER" + std::to_string(k) + "/";
    makeHostDirs(dir);
    // Each caller is on node 2, so the sender is John Smith throughout; the number after the slash
    // makes each block unique, so a lost or doubled block shows.
    const std::string line6 = "2/" + std::to_string(k);
    writeHostFile(dir + "DORINFO1.DEF", doorInfo(line6.c_str(), "CALLER", "X", "\r\n"));
    expected.push_back("/MESSAGE,John Smith," + line6 + "/\r\nA caller has logged on\r\n/END/\r\n");
  }
  std::vector<std::thread> runs;
  // Sized before the threads start, so each thread writes to its own element and no lock is
  // needed.
  std::vector<ProcessResult> results(kCallers);
  for (int k = 0; k < kCallers; ++k)
    runs.emplace_back([&, k] {
      results[k] = runProcess(NODMSG_BINARY, {}, environment(), bbs_.root() + "/CALLER" + std::to_string(k) + "/");
    });
  for (std::thread& t : runs) t.join();
  for (const ProcessResult& r : results) EXPECT_EQ(r.exitStatus, 0) << r.output << r.errors;
  const std::string file = common("nodmsg4");
  std::vector<std::string> blocks;
  // Cuts the file after each end mark, which is 7 characters with its CR LF. Bytes left over
  // without an end mark stop the test.
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("/END/\r\n", at);
    ASSERT_NE(end, std::string::npos) << file;
    blocks.push_back(file.substr(at, end + 7 - at));
    at = end + 7;
  }
  // The order in which the callers get to the file is not fixed, so both lists are sorted before
  // they are compared.
  std::sort(blocks.begin(), blocks.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(blocks, expected);
}

}  // namespace
}  // namespace kt::fixture
