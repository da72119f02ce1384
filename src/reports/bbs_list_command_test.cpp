/*
 * Checks the text bbsListCommand puts on the screen for list files written into a test BBS. The
 * fixture stores eight distinct labels in the language configuration, so a label printed before
 * the wrong value shows up. The tests cover the layout of an entry, the choice of the list file
 * from the argument, and the answers when there is no list or help is asked for.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = reportHeading("BBS List");

struct BbsListTest : ::testing::Test {
  BbsListTest() {
    // This is the order of storage, not of display: a block shows them as 0, 6, 1, 2, 3, 5, 4, 7.
    // They must be set before the configuration is written, as the command reads them from there.
    const char* labels[] = {"System: ", "Phone: ", "Baud: ", "Hours: ", "Info: ", "Node: ", "Sysop: ", "About: "};
    for (int k = 0; k < 8; ++k) t.bbs.language.bbsListLabels[k] = labels[k];
    t.bbs.writeConfiguration();
  }
  ReportTestBbs t;
};

TEST_F(BbsListTest, ShowsEachEntryAsABlockOfLabelledLines) {
  // The 100 trailing bytes are an incomplete record, which must not appear as a third entry.
  // Escape characters in a description go out unchanged.
  writeHostFile(t.bbs.bbsDir() + "BBSLIST.BBS",
                bbsListBytes({{.systemName = "Kestrel Central", .sysopName = "Joe Bloggs", .phone = "61-2-555-1234",
                               .speed = 38400, .open24Hours = false, .address = "3:712/505"},
                              {.systemName = "Second", .sysopName = "Ann", .phone = "555", .speed = 2400,
                               .address = "3:1/2", .shortText = "Amiga", .description = "Files \x1b[2J and more"}}) +
                    std::string(100, 'x'));
  bbsListCommand("");
  EXPECT_EQ(t.screen.text(), kHeading +
                                 "System: Kestrel Central\r\nSysop: Joe Bloggs\r\nPhone: 61-2-555-1234\r\nBaud: 38400\r\n"
                                 "Hours: =NOT= 24hrs\r\nNode: 3:712/505\r\nInfo: \r\nAbout: \r\n\r\n"
                                 "System: Second\r\nSysop: Ann\r\nPhone: 555\r\nBaud: 2400\r\n"
                                 "Hours: 24hrs\r\nNode: 3:1/2\r\nInfo: Amiga\r\nAbout: Files \x1b[2J and more\r\n\r\n"
                                 "\r\n");
}

TEST_F(BbsListTest, FindsTheNamedList) {
  const auto list = [](const char* system) { return bbsListBytes({{.systemName = system}}); };
  writeHostFile(t.bbs.bbsDir() + "BBSLIST.BBS", list("Default"));
  writeHostFile(t.bbs.bbsDir() + "MYLIST.BBS", list("In bbs"));
  writeHostFile(t.toolDir() + "MYLIST.BBS", list("In tool"));
  writeHostFile(t.bbs.bbsDir() + "OTHER.LST", list("Other"));
  writeHostFile(t.bbs.tempDir() + "OWN.BBS", list("Own"));
  // MYLIST lies in both directories and the tool directory's copy wins. OTHER.LST keeps its
  // extension, and a path without one gets .BBS added.
  const struct {
    std::string arguments;
    std::string system;
  } cases[] = {
      {"", "Default"}, {"  ", "Default"}, {"MYLIST", "In tool"}, {"OTHER.LST", "Other"},
      {t.bbs.tempDir() + "OWN", "Own"},
  };
  for (const auto& c : cases) {
    t.screen.clear();
    bbsListCommand(c.arguments);
    // The 8 is the length of "System: ", so the comparison stops right after the first system
    // name.
    EXPECT_EQ(t.screen.text().substr(0, kHeading.size() + 8 + c.system.size()), kHeading + "System: " + c.system)
        << c.arguments;
  }
}

TEST_F(BbsListTest, AMissingListAndTheHelp) {
  const struct {
    std::string arguments;
    std::string output;
  } cases[] = {
      {"", "Can't find BBSLIST.BBS\r\n\r\n"},
      {"NOLIST", "Can't find NOLIST.BBS\r\n\r\n"},
      {"*", "Can't find *.BBS\r\n\r\n"},
      {"?", ReportTestBbs::helpText("bbslist")},
      {"MY ?", ReportTestBbs::helpText("bbslist")},
  };
  // A list that *.BBS would match is present, yet the asterisk must be taken literally and find
  // nothing.
  writeHostFile(t.bbs.bbsDir() + "OTHER.BBS", bbsListBytes({{.systemName = "Other"}}));
  for (const auto& c : cases) {
    t.screen.clear();
    bbsListCommand(c.arguments);
    EXPECT_EQ(t.screen.text(), kHeading + c.output) << c.arguments;
  }
}

}  // namespace
}  // namespace kt
