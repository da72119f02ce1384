/*
 * Runs NODE2BBS against a small nodelist in a scratch BBS and checks three things after a run: the
 * text on the screen, the bytes of the BBS list, and the names left in the work directory. The
 * fixture puts the nodelist and an old one-record list in place, so a test can tell a replaced
 * list from one left alone. Later tests make file operations fail one at a time, add entries to
 * the old list during a run, and hold the directory's lock.
 */
#include <gtest/gtest.h>

#include "bbsfiles/bbs_list_entry.h"
#include "bbsfiles/system_table_files.h"
#include "common/program_exit.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/held_directory_lock.h"
#include "support/nodelist_test_bbs.h"
#include "support/system_table_builders.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::NodelistTestBbs;
using fixture::crlfLines;

// Three zones: 2 with a region between its nets, 21 (whose number begins
// with 2) with a net 63 of its own, and 3 with a net 633 (whose number begins
// with 63). Ends in a Ctrl-Z, as nodelists do.
const std::string kNodelist =
    crlfLines({";A FidoNet Nodelist for Friday, December 17, 1993 -- Day number 351 : 01234",
               ";S Welcome to the nodelist",
               "Zone,2,Europe_Zone,Europe,Ward_Dit,31-1-2345,9600,CM,XA",
               ",1,Zone_Node,Somewhere,Joe,31-1-1,2400",
               "Host,63,Net_63,Amsterdam,Piet,31-20-1,9600,CM",
               ",1,Some_BBS,Amsterdam,Jan_Jansen,31-20-2,9600,CM,XA",
               "Hub,100,Hub_63,Amsterdam,Kees,31-20-3,9600,CM",
               ";  a comment between the nodes",
               ",101,Mail_Only,Amsterdam,Kees,31-20-4,9600,XA,MO",
               ",102,Night_Owl,Amsterdam,Anna,31-20-5,33600,XA,INA:MOON.NL,ICM",
               "Pvt,103,Hidden,Amsterdam,Bob,-Unpublished-,9600",
               "Region,24,Germany_Region,Germany,Hans,49-1-1,9600,CM",
               ",100,Region_Node,Berlin,Fritz_Muller,49-30-1,14400,CM",
               "Host,633,Net_633,Utrecht,Wim,31-30-1,9600",
               ",5,Utrecht_BBS,Utrecht,Els,31-30-5,2400,CM",
               "Down,6,Down_BBS,Utrecht,Dirk,31-30-6,2400",
               "Zone,21,Other_Zone,Elsewhere,Ann,21-1-1,9600",
               "Host,63,Net_63_of_21,Elsewhere,Ann,21-63-1,9600",
               ",7,Zone_21_BBS,Elsewhere,Bea,21-63-7,9600,CM",
               "Zone,3,Pacific_Zone,Australia,Rex,61-2-1,9600,CM",
               "Host,633,Sydney_Net,Sydney,Kim,61-2-2,9600",
               ",9,Harbour_BBS,Sydney,Lee,61-2-9,115200,CM",
               "Host,712,Perth_Net,Perth,Max,61-9-1,9600",
               ",505,Swan_BBS,Perth,Sue,61-9-505,2400",
               "Hold,506,Held_BBS,Perth,Tom,61-9-506,2400"}) +
    "\x1a";

const std::string kOldList = fixture::bbsListBytes({{.systemName = "The old list", .address = "1:1/1"}});

// Each test gets a fresh BBS with kNodelist as the current nodelist and kOldList as the list to be
// replaced. Tests that need another nodelist write over the same file.
class Node2BbsTest : public ::testing::Test {
 protected:
  Node2BbsTest() {
    t.writeOnC("C:\\NODELIST\\NODELIST.351", kNodelist);
    fixture::writeHostFile(t.bbsListHost(), kOldList);
  }
  std::string run(const std::string& arguments) {
    // Leaves only this run's text in the result. When the command throws, nothing is returned and
    // the text must be read from t.screen.
    t.screen.clear();
    node2BbsCommand(arguments);
    return t.screen.text();
  }
  // The addresses of the list's records, in file order.
  std::vector<std::string> addresses() const {
    const std::string bytes = t.bbsList();
    std::vector<std::string> all;
    // A record takes 345 bytes. The condition lets only whole records through, so leftover bytes
    // at the end are not read as one.
    for (std::size_t at = 0; at + 345 <= bytes.size(); at += 345)
      all.push_back(BbsListRecord(std::string_view(bytes).substr(at, 345)).address());
    return all;
  }
  static std::string heading() { return NodelistTestBbs::heading("Creating BBS Directory"); }
  NodelistTestBbs t;
};

// Net 63 has five numbered lines below its Host line, of which two are listed: the Hub, the Pvt
// node and the mail-only node 101 drop out. Zone_Node stands before any Host line, so it belongs
// to no net, and the Region line ends the net.
TEST_F(Node2BbsTest, ListsThePlainNodesOfOneNetAndReplacesTheOldList) {
  EXPECT_EQ(run("2:63"), heading() + "Including Zone 2, Net 63\r\n\r\n"
                                     "Some BBS\r\nNight Owl\r\n"
                                     "\r\nTotal systems included: 2\r\n");
  // Blanks have replaced the nodelist's underscores. Night Owl has ICM but not CM, hence
  // open24Hours = false, and the MO inside INA:MOON.NL does not make it mail-only.
  EXPECT_EQ(t.bbsList(),
            fixture::bbsListBytes({{.systemName = "Some BBS", .sysopName = "Jan Jansen", .phone = "31-20-2",
                                    .speed = 9600, .open24Hours = true, .address = "2:63/1"},
                                   {.systemName = "Night Owl", .sysopName = "Anna", .phone = "31-20-5",
                                    .speed = 33600, .open24Hours = false, .address = "2:63/102"}}));
  // The finished list is the only file left: nothing used while building it stays behind.
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"});
}

// Checks the raw bytes without the record builders, so an error shared by the builders and the
// code under test would still show here.
TEST_F(Node2BbsTest, ARecordHoldsTheNodesFieldsAtTheirOffsetsAndZerosElsewhere) {
  run("2:63");
  std::string expected(345, '\0');
  // A text field is a length byte followed by the text, padded with blanks to its width. "Night
  // Owl" puts 9 at offset 0 and fills offsets 1 to 40, so the next field starts at 41.
  const auto put = [&](std::size_t offset, std::size_t width, const std::string& text) {
    expected[offset] = static_cast<char>(text.size());
    expected.replace(offset + 1, width, text + std::string(width - text.size(), ' '));
  };
  put(0, 40, "Night Owl");
  put(41, 35, "Anna");
  put(77, 15, "31-20-5");
  // The low byte comes first: 0x40 at offset 93, 0x83 at 94.
  expected[93] = '\x40';  // 33600 = 0x8340, the s16's unsigned bit pattern
  expected[94] = '\x83';
  put(95, 11, "=NOT= 24hrs");
  put(107, 15, "2:63/102");
  // Some BBS fills the first 345 bytes; Night Owl's record is everything after them, so this also
  // checks that no third record follows.
  EXPECT_EQ(t.bbsList().substr(345), expected);
}

TEST_F(Node2BbsTest, TakesTheZoneAndNetAsTheNodelistWritesThem) {
  const struct {
    const char* arguments;
    std::string shown;  // after the heading
    std::vector<std::string> addresses;  // empty: the old list stays
  } cases[] = {
      {"2:63", "Including Zone 2, Net 63\r\n\r\nSome BBS\r\nNight Owl\r\n", {"2:63/1", "2:63/102"}},
      {"2:633", "Including Zone 2, Net 633\r\n\r\nUtrecht BBS\r\n", {"2:633/5"}},
      {"21:63", "Including Zone 21, Net 63\r\n\r\nZone 21 BBS\r\n", {"21:63/7"}},
      {"3:633", "Including Zone 3, Net 633\r\n\r\nHarbour BBS\r\n", {"3:633/9"}},
      // All nets: each node with its own net, a region's nodes with the region's number.
      {"2:0", "Including Zone 2, All nets.\r\n\r\nSome BBS\r\nNight Owl\r\nRegion Node\r\nUtrecht BBS\r\n",
       {"2:63/1", "2:63/102", "2:24/100", "2:633/5"}},
      {"3:0", "Including Zone 3, All nets.\r\n\r\nHarbour BBS\r\nSwan BBS\r\n", {"3:633/9", "3:712/505"}},
      {" 3 : 712 ", "Including Zone 3, Net 712\r\n\r\nSwan BBS\r\n", {"3:712/505"}},
      // Mistyped: nothing is taken from a zone or net of a similar number.
      {"20:63", "Including Zone 20, Net 63\r\n\r\nZone 20 not found.\r\n\r\n", {}},
      {"4:0", "Including Zone 4, All nets.\r\n\r\nZone 4 not found.\r\n\r\n", {}},
      {"02:63", "Including Zone 02, Net 63\r\n\r\nZone 02 not found.\r\n\r\n", {}},
      {"2:6", "Including Zone 2, Net 6\r\n\r\nNet 6 not found.\r\n\r\n", {}},
      {"21:633", "Including Zone 21, Net 633\r\n\r\nNet 633 not found.\r\n\r\n", {}},
      {"2:712", "Including Zone 2, Net 712\r\n\r\nNet 712 not found.\r\n\r\n", {}},
      {"2:24", "Including Zone 2, Net 24\r\n\r\nNet 24 not found.\r\n\r\n", {}},
  };
  for (const auto& c : cases) {
    // An earlier case may have replaced the list, so each case starts from the old one again.
    fixture::writeHostFile(t.bbsListHost(), kOldList);
    std::string shown = run(c.arguments).substr(heading().size());
    // A refused run must show exactly the expected text, without a total, and leave the old list's
    // bytes unchanged.
    if (c.addresses.empty()) {
      EXPECT_EQ(shown, c.shown) << c.arguments;
      EXPECT_EQ(t.bbsList(), kOldList) << c.arguments;
    } else {
      // The total is derived from the expected addresses, so a case states its nodes once.
      EXPECT_EQ(shown, c.shown + "\r\nTotal systems included: " + std::to_string(c.addresses.size()) + "\r\n")
          << c.arguments;
      EXPECT_EQ(addresses(), c.addresses) << c.arguments;
    }
    EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"}) << c.arguments;
  }
}

// Harbour BBS gives 115200, which does not fit in 16 bits. It must become 65535 and not wrap round
// to 115200 - 65536 = 49664.
TEST_F(Node2BbsTest, SpeedsAboveWhatTheFieldHoldsAreKeptToItsLargestValue) {
  run("3:633");
  const BbsListRecord record(std::string_view(t.bbsList()).substr(0, 345));
  EXPECT_EQ(record.speed(), 65535);
  EXPECT_EQ(record.hours(), "24hrs");
}

// Zone 5 has a node of its own but no Host or Region line, so nothing is listed before the Zone
// line of 6 ends it. As every net was asked for, this is a success, and the old list gives way to
// a file of no bytes.
TEST_F(Node2BbsTest, AZoneWithoutNetsGivesAnEmptyList) {
  t.writeOnC("C:\\NODELIST\\NODELIST.351",
             crlfLines({"Zone,5,Lonely_Zone,Nowhere,Al,5-1,9600", ",1,Zone_Node,Nowhere,Al,5-2,9600",
                        "Zone,6,Next_Zone,Nowhere,Al,6-1,9600", "Host,7,Net,Nowhere,Al,6-7,9600",
                        ",1,Next_Zone_Node,Nowhere,Al,6-7-1,9600"}));
  EXPECT_EQ(run("5:0"), heading() + "Including Zone 5, All nets.\r\n\r\n\r\nTotal systems included: 0\r\n");
  EXPECT_EQ(t.bbsList(), "");
}

// Covers the ways an argument can fall short: no colon, an empty zone, an empty net, and a
// question mark in place of either. The help appears below the heading, and the list is not
// touched.
TEST_F(Node2BbsTest, ShowsTheHelpForAnArgumentWithoutZoneAndNet) {
  for (const char* arguments : {"", "2", "?", "2:?", ":63", "2:"}) {
    EXPECT_EQ(run(arguments), heading() + NodelistTestBbs::helpText("node2bbs")) << arguments;
    EXPECT_EQ(t.bbsList(), kOldList) << arguments;
  }
}

// A list made from nothing is called bbslist.bbs in lower case. An existing one is replaced under
// the name it already has, so no second file differing only in case appears beside it.
TEST_F(Node2BbsTest, ANewListIsMadeWhereNoneWasAndAnOldOneKeepsItsName) {
  std::filesystem::remove(t.bbsListHost());
  run("2:633");
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"});
  // Puts the list under its upper-case name, which the second run has to find and keep.
  std::filesystem::rename(t.bbsListHost(), t.host("C:\\WORK\\BBSLIST.BBS"));
  run("2:63");
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"BBSLIST.BBS"});
  // Two records show that the renamed file really was rewritten: the run before it had left one,
  // from net 633.
  EXPECT_EQ(fixture::readHostFile(t.host("C:\\WORK\\BBSLIST.BBS")).size(), 2 * 345u);
}

// The last line has four fields of the seven a plain node needs. The error comes out of take() in
// the middle of the loop, so commit() is never reached.
TEST_F(Node2BbsTest, ABrokenNodeLineEndsTheRunAndLeavesTheOldList) {
  t.writeOnC("C:\\NODELIST\\NODELIST.351",
             crlfLines({"Zone,2,Europe_Zone,Europe,Ward,31-1,9600", "Host,63,Net,Here,Piet,31-20-1,9600",
                        ",1,Cut_Short,Amsterdam"}));
  try {
    run("2:63");
    ADD_FAILURE() << "no error";
  } catch (const DosError& error) {
    EXPECT_EQ(error.code(), dos_error::kInputPastEnd);
  }
  EXPECT_EQ(t.bbsList(), kOldList);
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"});
}

// Repeats one run, failing its first file operation, then its second, and so on. Whatever step
// fails, the list must be entirely the old one or entirely the new one, with no other file beside
// it.
TEST_F(Node2BbsTest, AFailureAtAnyStepLeavesTheOldListWhole) {
  const unsigned kinds = fault_op::kCreate | fault_op::kWrite | fault_op::kClose | fault_op::kRename |
                         fault_op::kRemove | fault_op::kSetStamp | fault_op::kSync;
  // A run without a fault comes first. It gives the bytes of the new list and the number of
  // operations, and that number tells which failure is the last.
  fixture::writeHostFile(t.bbsListHost(), kOldList);
  t.fake.reset();
  run("2:0");
  const std::string newList = t.bbsList();
  const int operations = t.fake.count(kinds);
  for (int nth = 1;; ++nth) {
    fixture::writeHostFile(t.bbsListHost(), kOldList);
    t.fake.reset();
    t.fake.failAt(kinds, nth);
    try {
      // The outcome is judged by the files, not by whether the error reached this point, so a
      // DosError is let go here.
      run("2:0");
    } catch (const DosError&) {
    }
    // Once nth is past the last operation no fault occurs, and the loop ends after a run that went
    // through undisturbed.
    if (!t.fake.failed()) break;
    // The last step flushes the directory after the rename: the new list stands.
    EXPECT_EQ(t.bbsList(), nth == operations ? newList : kOldList) << nth;
    EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"}) << nth;
  }
  // This looks at the list from that undisturbed run: zone 2 has four listed nodes over all its
  // nets.
  EXPECT_EQ(addresses().size(), 4u);
}

// The BBS adds an entry to the old list while the new one is built, and
// another in the moment the new one takes its place.
class BbsAddsEntries : public FaultInjectingEnv {
 public:
  BbsAddsEntries(Env& base, std::string hostList, std::string early, std::string late)
      : FaultInjectingEnv(base), hostList_(std::move(hostList)), early_(std::move(early)), late_(std::move(late)) {}
  std::unique_ptr<File> open(const std::string& path, OpenMode mode) override {
    // The first file created during the run marks the time of building. Clearing early_ makes the
    // entry go in once, however many files are created.
    if (mode == OpenMode::kCreateNew && !early_.empty()) {
      fixture::appendHostFile(hostList_, early_);
      early_.clear();
    }
    return FaultInjectingEnv::open(path, mode);
  }
  void replaceFile(const std::string& from, const std::string& to) override {
    // Appends just before the replacement itself, the last moment at which the old file can still
    // grow under its name.
    if (!late_.empty()) {
      fixture::appendHostFile(hostList_, late_);
      late_.clear();
    }
    FaultInjectingEnv::replaceFile(from, to);
  }

 private:
  std::string hostList_, early_, late_;
};

// The expected bytes are the new records, then both additions in the order they were made. "The
// old list", which was there when the run began, must not come back.
TEST_F(Node2BbsTest, EntriesTheBbsAddsToTheOldListMeanwhileAreKeptBehindTheNewOnes) {
  run("2:63");
  const std::string built = t.bbsList();
  fixture::writeHostFile(t.bbsListHost(), kOldList);
  const std::string early = fixture::bbsListBytes({{.systemName = "Added early", .address = "1:2/3"}});
  const std::string late = fixture::bbsListBytes({{.systemName = "Added late", .address = "1:2/4"}});
  BbsAddsEntries bbs(realEnv(), t.bbsListHost(), early, late);
  // Both environments need the same fixed time, as the nodelist in use was set up under the first.
  bbs.fixedNow = t.fake.fixedNow;
  const ScopedEnv use(bbs);
  run("2:63");
  EXPECT_EQ(t.bbsList(), built + early + late);
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"});
}

// Each of the 12000 node lines is over 100 bytes long, so the file exceeds a million bytes and
// lines are bound to straddle the reader's buffer.
TEST_F(Node2BbsTest, ANodelistTooBigForOneReadIsReadWhole) {
  std::string nodelist = "Zone,2,Z,Here,Al,1,9600\r\nHost,63,N,Here,Al,1,9600\r\n";
  for (int node = 1; node <= 12000; ++node)
    nodelist += "," + std::to_string(node) + ",A_Rather_Long_System_Name_For_Node,Somewhere_In_Town,Some_Sysop,"
                "31-20-555-" + std::to_string(node) + ",9600,CM,XA,V32B,V42B\r\n";
  t.writeOnC("C:\\NODELIST\\NODELIST.351", nodelist);
  const std::string shown = run("2:63");
  EXPECT_NE(shown.find("Total systems included: 12000\r\n"), std::string::npos);
  const std::vector<std::string> all = addresses();
  ASSERT_EQ(all.size(), 12000u);
  // The last address shows that reading went on to the end of the file and kept its order.
  EXPECT_EQ(all.back(), "2:63/12000");
}

// Zone 1 is not in the nodelist, so this run could never get as far as commit(). That it exits for
// the lock, and not with "Zone 1 not found.", shows that the directory is claimed before the
// nodelist is searched.
TEST_F(Node2BbsTest, WaitsForAnotherRunHoldingTheListsDirectoryAndGivesUpHavingChangedNothing) {
  testing_platform::ScopedVariable noWait{"KTOOL_LOCK_WAIT", "0"};
  {
    // The inner block gives the lock back before the directory is listed below.
    fixture::HeldDirectoryLock other(t.host("C:\\WORK"));
    ASSERT_TRUE(other.taken());
    EXPECT_THROW(run("1:712"), ProgramExit);
  }
  // run() threw instead of returning its text, so the message is taken from the screen.
  EXPECT_NE(t.screen.text().find("Gave up waiting for another run of ktool to finish with the BBS list bbslist.bbs: "
                                 "nothing was changed.\r\n"),
            std::string::npos)
      << t.screen.text();
  EXPECT_EQ(t.bbsList(), kOldList);
  EXPECT_EQ(t.workDirectory(), std::vector<std::string>{"bbslist.bbs"});
}

}  // namespace
}  // namespace kt
