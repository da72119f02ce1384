/*
 * Runs the five log counting commands on a test BBS with two areas and compares screen, log and
 * lists with the text expected. A test writes a log, runs a command on it and reads the files
 * back: sends raise counters, and the marker the command appends bounds what the next run counts.
 * The expected texts rest on the BBS's clock, which stands at 16:05:09 on 21 December 1993, and on
 * its counter style, square brackets around two digits.
 */
#include <gtest/gtest.h>

#include "common/system_config.h"
#include "fileareas/file_area_commands.h"
#include "support/file_area_test_bbs.h"
#include "support/killed_run.h"

namespace kt {
namespace {

using fixture::crlfLines;
using fixture::fileListEntry;
using fixture::headingOf;

using fixture::kListStamp;
const std::string kLog = "C:\\LOGS\\MAILER.LOG";

// The screen line of one raise: blanks fill it to 21 columns before the area and to 57 before the
// digits. resize also cuts, so a name may have at most 15 characters here and an area at most 30.
std::string raised(const char* name, const char* area, const char* digits) {
  std::string line = std::string("File: ") + name;
  line.resize(21, ' ');
  line += std::string("Area: ") + area;
  line.resize(57, ' ');
  return line + " " + digits + "\r\n";
}

struct CounterCommandTest : testing::Test {
  CounterCommandTest() {
    bbs.writeAreas({{"Uploads", "C:\\FILES\\UPLOADS"}, {"Games", "C:\\FILES\\GAMES"}});
    bbs.makeDirectory("C:\\FILES\\UPLOADS", {"GAMES12.ZIP", "README.TXT"});
    bbs.makeDirectory("C:\\FILES\\GAMES", {"README.TXT"});
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve small games"), " >GAMES12.ZIP again",
                                  fileListEntry("README.TXT", "00", "Read me")}));
    bbs.writeList(games, crlfLines({"README.TXT   Read me too"}));
  }
  fixture::FileAreaTestBbs bbs;
  const std::string uploads = "C:\\FILES\\UPLOADS\\FILES.BBS";
  const std::string games = "C:\\FILES\\GAMES\\FILES.BBS";
};

TEST_F(CounterCommandTest, FrontDoorCountsSinceTheLastMarker) {
  const std::string log = crlfLines({"+ 20 Dec 03:00:00 XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; counted before", "",
                                     "----------  Mon 20 Dec 93, KTool v0.44 ; FdCount",
                                     "# 03:00:01  1 files sent, 0 files received",
                                     "+ 21 Dec 03:10:11 XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; 1234 bytes",
                                     "+ 21 Dec 03:10:12 XMIT  Rcvd C:\\INBOUND\\NEW.ZIP; 99 bytes",
                                     "+ 21 Dec 03:10:13 XMIT  sent c:\\files\\uploads\\games12.zip; again",
                                     "+ 21 Dec 03:10:14 XMIT  a ; before: Sent C:\\FILES\\UPLOADS\\README.TXT"});
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + raised("GAMES12.ZIP", "Uploads", "04") +
                                   raised("GAMES12.ZIP", "Uploads", "05") +
                                   "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\NEW.ZIP\r\n"
                                   "\r\n 2 files sent, 1 files received\r\n\r\n");
  EXPECT_EQ(bbs.read(kLog), log + "\r\n----------  Tue 21 Dec 93, KTool v0.44 ; FdCount\r\n"
                                  "# 16:05:09  2 files sent, 1 files received\r\n");
  EXPECT_EQ(bbs.read(uploads), crlfLines({fileListEntry("GAMES12.ZIP", "05", "Twelve small games"),
                                          " >GAMES12.ZIP again", fileListEntry("README.TXT", "00", "Read me")}));
  EXPECT_EQ(bbs.stampOf(uploads), kListStamp);

  // Nothing new since the marker: nothing changes.
  const std::string after = bbs.read(kLog);
  bbs.screen.clear();
  // The second run must recognise the marker the first one wrote, or the same two sends would
  // count again. With no sends it adds no marker either, so the log keeps its bytes, while the
  // summary is still shown.
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + "\r\n 0 files sent, 0 files received\r\n\r\n");
  EXPECT_EQ(bbs.read(kLog), after);
}

// The Portal log counts two sends but raises one line: the name sent as "games12.zip" raises
// nothing. A keyword in the wrong letter case is no send at all for POPCOUNT and SCOUNT, while
// BIMCOUNT takes "S" and "s" alike.
TEST_F(CounterCommandTest, MarkersOfEachLog) {
  // The direction letter is the 12th character and the path starts at the 43rd, after thirty
  // blanks. The line "short S" has neither and counts as nothing.
  const std::string bimodemSent = "21-12-93 0 S" + std::string(30, ' ') + "c:\\files\\uploads\\games12.zip";
  const std::string bimodemLower = "21-12-93 0 s" + std::string(30, ' ') + "C:\\FILES\\UPLOADS\\GAMES12.ZIP";
  const std::string bimodemReceived = "21-12-93 0 R" + std::string(30, ' ') + "C:\\INBOUND\\NEW.ZIP";
  const struct {
    const char* what;
    void (*command)(const std::string&);
    const char* title;
    std::vector<std::string> lines;
    std::string screen;
    std::string marker;
  } cases[] = {
      {"BIMCOUNT", bimCountCommand, "BiModem Download Counter",
       {bimodemSent, bimodemLower, bimodemReceived, "short S"},
       raised("GAMES12.ZIP", "Uploads", "04") + raised("GAMES12.ZIP", "Uploads", "05") +
           "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\NEW.ZIP\r\n\r\n 2 files sent, 1 files received\r\n\r\n",
       "21-Dec-93 16:05  KTool v0.44  BimCount\r\n21-Dec-93 16:05  2 files sent, 1 files received\r\n"},
      {"POPCOUNT", popCountCommand, "Portal Of Power Download Counter",
       {"21 Dec PORTAL Sent-Z C:\\FILES\\UPLOADS\\GAMES12.ZIP", "21 Dec PORTAL Sent-Z C:\\FILES\\UPLOADS\\games12.zip",
        "21 Dec PORTAL Received-Z C:\\INBOUND\\New.Zip", "21 Dec portal sent-Z C:\\FILES\\UPLOADS\\GAMES12.ZIP"},
       raised("GAMES12.ZIP", "Uploads", "04") +
           "\r\n\r\nFiles Received: \r\nC:\\INBOUND\\New.Zip\r\n\r\n 2 files sent, 1 files received\r\n\r\n",
       "# 21 Dec 16:05:09 KTool v0.44 ; PopCount\r\n# 21 Dec 16:05:09 KTool 2 files sent, 1 files received\r\n\r\n"},
      {"SCOUNT", sCountCommand, "Kestrel BBS Download Counter",
       {"12/21/93 Download-: C:\\FILES\\UPLOADS\\GAMES12.ZIP", "12/21/93 Upload-: C:\\FILES\\UPLOADS\\NEW.ZIP",
        "12/21/93 download-: C:\\FILES\\UPLOADS\\GAMES12.ZIP"},
       raised("GAMES12.ZIP", "Uploads", "04") +
           "\r\n\r\nFiles Received: \r\nC:\\FILES\\UPLOADS\\NEW.ZIP\r\n\r\n 1 files sent, 1 files received\r\n\r\n",
       "21-Dec-93 16:05  KTool v0.44 ; SCount\r\n21-Dec-93 16:05  1 files sent, 1 files received\r\n"},
  };
  for (const auto& c : cases) {
    // List and log are written afresh for each command, so every case starts from 03 and meets no
    // marker left by the case before.
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve small games")}));
    std::string log;
    for (const std::string& line : c.lines) log += line + "\r\n";
    bbs.write(kLog, log);
    bbs.screen.clear();
    c.command(kLog);
    EXPECT_EQ(bbs.screen.text(), headingOf(c.title) + c.screen) << c.what;
    EXPECT_EQ(bbs.read(kLog), log + c.marker) << c.what;
  }
}

// This log gives names without directories, so each send is raised in every area whose directory
// holds the file. Three sends make five raises: one of GAMES12.ZIP, and two of README.TXT in each
// of the two areas. The summary still counts sends, not raises.
TEST_F(CounterCommandTest, DBridgeFindsTheAreasByTheFilesInTheirDirectories) {
  const std::string log = crlfLines({"12/21 03:10 -S: README.TXT, 100 cps", "12/21 03:10 -s: GAMES12.ZIP, 99 cps",
                                     "12/21 03:11 -R: NEW.ZIP, 10 cps", "12/21 03:12 -S: readme.txt, again"});
  // Three ways a log may end, which must all leave the same bytes: an old end-of-file byte gives
  // way to the marker, an open last line is closed first, and a single 0x1a ends the file.
  const struct {
    const char* what;
    std::string before;
  } endings[] = {{"end-of-file byte", log + "\x1a"}, {"no end-of-file byte", log}, {"open last line", log.substr(0, log.size() - 2)}};
  for (const auto& c : endings) {
    bbs.writeList(uploads, crlfLines({fileListEntry("GAMES12.ZIP", "03", "Twelve"), fileListEntry("README.TXT", "00", "Read")}));
    bbs.writeList(games, crlfLines({"README.TXT   Read me too", "readme.txt   lower case"}));
    bbs.write(kLog, c.before);
    bbs.screen.clear();
    dbCountCommand(kLog);
    EXPECT_EQ(bbs.screen.text(), headingOf("DBridge Download Counter") + raised("GAMES12.ZIP", "Uploads", "04") +
                                     raised("README.TXT", "Uploads", "01") + raised("README.TXT", "Uploads", "02") +
                                     raised("README.TXT", "Games", "01") + raised("README.TXT", "Games", "02") +
                                     "\r\n\r\nFiles Received: \r\nNEW.ZIP\r\n\r\nFiles Sent: 3\r\nFiles Rcvd: 1\r\n\r\n")
        << c.what;
    EXPECT_EQ(bbs.read(kLog), log + "12/21/93 16:05  KTool v0.44 ; DbCount\r\n"
                                    "12/21/93 16:05  3 files sent, 1 files received\r\n\x1a")
        << c.what;
    // The first raise inserts [01] after the name and the second finds it and makes it [02]. The
    // entry in lower case is not raised.
    EXPECT_EQ(bbs.read(games), crlfLines({"README.TXT   [02] Read me too", "readme.txt   lower case"})) << c.what;
    EXPECT_EQ(bbs.stampOf(games), kListStamp) << c.what;
  }
}

// Each raise has to build on the one before it in the same run: 1600 of them take 00 to 1600, past
// the two digits of the style.
TEST_F(CounterCommandTest, AnyNumberOfSendsIsCounted) {
  std::string log;
  for (int i = 0; i < 1600; ++i) log += "+ XMIT  Sent C:\\FILES\\UPLOADS\\README.TXT; x\r\n";
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_TRUE(endsWith(bbs.screen.text(), raised("README.TXT", "Uploads", "1600") +
                                              "\r\n 1600 files sent, 0 files received\r\n\r\n"));
  EXPECT_TRUE(endsWith(bbs.read(uploads), fileListEntry("README.TXT", "1600", "Read me") + "\r\n"));
  EXPECT_TRUE(endsWith(bbs.read(kLog), "# 16:05:09  1600 files sent, 0 files received\r\n"));
}

// The send from the area without a list still counts in the summary and the marker, 2 in all,
// though only one counter is raised. The marker closes the whole log, so a later run does not come
// back to that send.
TEST_F(CounterCommandTest, AnAreaWithoutItsListIsPassedOverAndTheMarkerWritten) {
  bbs.writeAreas({{"Gone", "C:\\FILES\\GONE"}, {"Uploads", "C:\\FILES\\UPLOADS"}});
  const std::string log = crlfLines({"+ XMIT  Sent C:\\FILES\\GONE\\A.ZIP; x", "+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x"});
  bbs.write(kLog, log);
  fdCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Front Door Download Counter") + "C:\\FILES\\GONE\\FILES.BBS not found.\r\n" +
                                   raised("GAMES12.ZIP", "Uploads", "04") + "\r\n 2 files sent, 0 files received\r\n\r\n");
  EXPECT_TRUE(endsWith(bbs.read(kLog), "; FdCount\r\n# 16:05:09  2 files sent, 0 files received\r\n"));
}

// Kills a run at its first, second, third and later file operation and looks at what is left. Each
// list must be either as it was or fully raised, and a marker in the log requires both lists
// raised: written earlier, it would make the next run skip sends whose counts were lost. Raised
// lists beside an old log are allowed.
TEST_F(CounterCommandTest, AKilledRunLeavesListsAndLogWholeAndTheMarkerOnlyAfterTheCounts) {
  const std::string log = crlfLines({"+ XMIT  Sent C:\\FILES\\UPLOADS\\GAMES12.ZIP; x", "+ XMIT  Sent C:\\FILES\\GAMES\\README.TXT; x"});
  const std::string oldUploads = bbs.read(uploads), oldGames = bbs.read(games);
  fdCountCommand(kLog + "X");  // a first run that only says the log is missing
  // The loop ends by the return below once a run gets through, so the bound only has to exceed the
  // number of operations in one run. A change that adds many operations may need a higher one.
  for (int nth = 1; nth < 40; ++nth) {
    // The files are put back before the kill is armed, so it strikes in the run and not in this
    // setup.
    bbs.writeList(uploads, oldUploads);
    bbs.writeList(games, oldGames);
    bbs.write(kLog, log);
    bbs.fake.reset();
    bbs.fake.killAt(fault_op::kMutating | fault_op::kSync, nth);
    const int status = ::fixture::runInChild([&] { fdCountCommand(kLog); });
    const std::string nowUploads = bbs.read(uploads), nowGames = bbs.read(games), nowLog = bbs.read(kLog);
    const bool uploadsRaised = nowUploads != oldUploads, gamesRaised = nowGames != oldGames;
    if (uploadsRaised) {
      EXPECT_TRUE(startsWith(nowUploads, fileListEntry("GAMES12.ZIP", "04", "Twelve small games"))) << nth;
    }
    if (gamesRaised) {
      EXPECT_EQ(nowGames, crlfLines({"README.TXT   [01] Read me too"})) << nth;
    }
    if (nowLog != log) {
      EXPECT_TRUE(uploadsRaised && gamesRaised) << nth;
      EXPECT_EQ(nowLog, log + "\r\n----------  Tue 21 Dec 93, KTool v0.44 ; FdCount\r\n"
                              "# 16:05:09  2 files sent, 0 files received\r\n")
          << nth;
    }
    // Checked after every kill, whether the list was raised or not: new bytes may not appear under
    // the list's name before they carry the old stamp.
    EXPECT_EQ(bbs.stampOf(uploads), fixture::kListStamp) << nth;
    // Status 0 means the run ended before its nth operation, so every earlier point has been
    // tried; the marker must then be there.
    if (status == 0) {
      EXPECT_NE(nowLog, log);
      return;
    }
    // A child that ended for another reason than the planned kill fails here.
    EXPECT_EQ(status, FaultInjectingEnv::kKilledStatus) << nth;
  }
  ADD_FAILURE() << "the run never finished";
}

TEST_F(CounterCommandTest, RefusalsAndHelp) {
  bbs.write(kLog, "");
  const std::string missing = "C:\\LOGS\\NONE.LOG";
  // The comma runs the command first and then yields the screen text, so both fit in one
  // expression.
  EXPECT_EQ((fdCountCommand(missing), bbs.screen.text()),
            headingOf("Front Door Download Counter") + "C:\\LOGS\\NONE.LOG not found.\r\n\r\n");
  // DBCOUNT is expected to show the help of FDCOUNT; the other commands have their own.
  const struct {
    void (*command)(const std::string&);
    const char* title;
    const char* help;
  } helps[] = {{bimCountCommand, "BiModem Download Counter", "BIMCOUNT log"},
               {fdCountCommand, "Front Door Download Counter", "FDCOUNT log"},
               {dbCountCommand, "DBridge Download Counter", "FDCOUNT log"},
               {popCountCommand, "Portal Of Power Download Counter", "POPCOUNT log"},
               {sCountCommand, "Kestrel BBS Download Counter", "SCOUNT log"}};
  for (const auto& h : helps) {
    // No argument, a lone question mark and one inside a path all lead to the help, before the log
    // is looked for.
    for (const char* argument : {"", "?", "C:\\LOGS\\A?.LOG"}) {
      bbs.screen.clear();
      h.command(argument);
      EXPECT_EQ(bbs.screen.text(), headingOf(h.title) + h.help + "\r\n\r\n") << h.title << argument;
    }
  }
  SystemConfig config = systemConfig();
  // Both characters have to be blank: one that is not would still pass as configured. The log
  // exists, so the message can only come from the style.
  config.dlCountOpen = config.dlCountClose = ' ';
  setSystemConfig(config);
  bbs.screen.clear();
  sCountCommand(kLog);
  EXPECT_EQ(bbs.screen.text(), headingOf("Kestrel BBS Download Counter") + "Download counter brackets not configured.\r\n\r\n");
}

}  // namespace
}  // namespace kt
