/*
 * Runs PAMS2BBS on small PAMS lists written into a scratch BBS and compares the screen text and
 * the BBS list with what the chosen state should give. The lists are put together by pamsLine()
 * and system() and start with a header record, because the command drops the first record. An old
 * list is in place before each run, so the refusals and failures can show that it was left alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/nodelist_test_bbs.h"
#include "support/system_table_builders.h"
#include "system/pams_states.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::NodelistTestBbs;

// One PAMS record: 23 fields, those not given empty, on one line.
std::string pamsLine(const std::map<int, std::string>& fields) {
  std::string line;
  // Commas go between the fields, 22 for 23 fields. A value is put in as it stands, so one that
  // holds a comma must bring its own double quotes.
  for (int k = 1; k <= 23; ++k) {
    if (k > 1) line += ",";
    auto found = fields.find(k);
    if (found != fields.end()) line += found->second;
  }
  return line + "\r\n";
}

// Name and phone are enough to choose a system by state. Its other fields stay empty, which also
// makes it open all day with speed 0.
std::string system(const std::string& name, const std::string& phone) { return pamsLine({{4, name}, {6, phone}}); }

const std::string kHeader = pamsLine({{1, "Id"}, {4, "System"}, {5, "Sysop"}, {6, "Phone"}, {9, "Modems"}});
const std::string kOldList = fixture::bbsListBytes({{.systemName = "The old list"}});

// Only the old list is set up here; each test writes the PAMS file it needs into the work
// directory.
class Pams2BbsTest : public ::testing::Test {
 protected:
  Pams2BbsTest() { fixture::writeHostFile(t.bbsListHost(), kOldList); }
  std::string run(const std::string& arguments) {
    t.screen.clear();
    pams2BbsCommand(arguments);
    return t.screen.text();
  }
  std::vector<std::string> systemNames() const {
    const std::string bytes = t.bbsList();
    std::vector<std::string> all;
    // Steps through whole 345-byte records, in file order.
    for (std::size_t at = 0; at + 345 <= bytes.size(); at += 345)
      all.push_back(BbsListRecord(std::string_view(bytes).substr(at, 345)).systemName());
    return all;
  }
  static std::string heading() { return NodelistTestBbs::heading("Creating BBS Directory"); }
  NodelistTestBbs t;
};

// The first system overruns several fields and uses quoted texts with commas; the second is split
// after its tenth field, which is empty. The next line begins with two commas, so fields 11 and 12
// are empty too and "13" really is field 13.
TEST_F(Pams2BbsTest, ListsTheStatesSystemsWithTheirFieldsCutToSize) {
  t.writeOnC("C:\\WORK\\BBSAALL.DAT",
             kHeader +
                 pamsLine({{1, "17"}, {4, "\"Harbour City, the BBS of Sydney and surrunds\""}, {5, "  Kim Lee"},
                           {6, "(02) 555-1234 ext 99"}, {8, "3:712/505"}, {9, "\"V.22bis, V.32bis, V.42\""},
                           {11, "\"8pm - 6am\""}, {15, "Fidonet BBS"}, {18, "Files"}, {19, "and"}, {20, "doors"},
                           {21, "\"many, many\""}, {22, "more"}, {23, "than you would ever need to see in a list"}}) +
                 // Split over two lines, as a record may be.
                 "2,x,y,Coastal Link,Ann,(043) 55 1212,7,\"3:711/1\",V.22,\r\n"
                 ",,13,14,Mail,16,17,a,b,c,d,e,f\r\n");
  // The cut name fills all 40 columns, so the phone number follows without a gap, while the
  // shorter name is padded up to the same column.
  EXPECT_EQ(run("BBSAALL.DAT nsw"),
            heading() + "State: NSW\r\n\r\n"
                        "Harbour City, the BBS of Sydney and surr(02) 555-1234 e\r\n"
                        "Coastal Link                            (043) 55 1212\r\n"
                        "\r\nTotal systems included: 2\r\n");
  // V.32bis gives 14400, as it is tested after V.22bis and V.42 is not in the table. "Kim Lee" has
  // lost its leading blanks, and the description stops at 60 characters.
  EXPECT_EQ(t.bbsList(),
            fixture::bbsListBytes({{.systemName = "Harbour City, the BBS of Sydney and surr",
                                    .sysopName = "Kim Lee",
                                    .phone = "(02) 555-1234 e",
                                    .speed = 14400,
                                    .open24Hours = false,
                                    .address = "3:712/505",
                                    .shortText = "Fidonet BB",
                                    .description = "Files and doors many, many more than you would ever need to "},
                                   {.systemName = "Coastal Link",
                                    .sysopName = "Ann",
                                    .phone = "(043) 55 1212",
                                    .speed = 1200,
                                    .open24Hours = true,
                                    .address = "3:711/1",
                                    .shortText = "Mail",
                                    .description = "a b c d e f "}}));
  EXPECT_EQ(t.workDirectory(), (std::vector<std::string>{"BBSAALL.DAT", "bbslist.bbs"}));
}

// Neighbouring codes are the point here: (06) is the ACT but (069) is NSW, and (08) is SA but
// (089) is the NT. The last system has no area code and must turn up in no state.
TEST_F(Pams2BbsTest, TellsTheStatesApartByTheirAreaCodes) {
  t.writeOnC("C:\\WORK\\LIST.TXT", kHeader + system("Sydney", "(02) 555 1111") + system("Newcastle", "(049) 61 1111") +
                                       system("Canberra", "(06) 249 1111") + system("Wagga", "(069) 21 1111") +
                                       system("Adelaide", "(08) 223 1111") + system("Darwin", "(089) 81 1111") +
                                       system("Melbourne", "(03) 555 1111") + system("Bendigo", "(054) 41 1111") +
                                       system("Hobart", "(002) 34 1111") + system("Perth", "(09) 325 1111") +
                                       system("Brisbane", "(07) 229 1111") + system("Nowhere", "555 1111"));
  const struct {
    const char* state;
    std::vector<std::string> names;
  } cases[] = {
      {"NSW", {"Sydney", "Newcastle", "Wagga"}}, {"ACT", {"Canberra"}},           {"SA", {"Adelaide"}},
      {"NT", {"Darwin"}},                         {"VIC", {"Melbourne", "Bendigo"}}, {"TAS", {"Hobart"}},
      {"WA", {"Perth"}},                          {"QLD", {"Brisbane"}},
  };
  for (const auto& c : cases) {
    // The second blank before the state and the one after it must be trimmed away.
    const std::string shown = run(std::string("LIST.TXT  ") + c.state + " ");
    // "State: " is 7 characters long, so the comparison takes in the heading and the state line
    // but not the systems below.
    EXPECT_EQ(shown.substr(0, heading().size() + 7 + std::string(c.state).size()), heading() + "State: " + c.state)
        << c.state;
    EXPECT_EQ(systemNames(), c.names) << c.state;
  }
}

// A text naming V.22bis also contains V.22; 2400 results because V.22bis is tested later. The
// order within the text does not matter: "V.32 V.21" still gives 9600. Lower-case names and
// standards outside the table give 0.
TEST(PamsModemSpeed, TheLastStandardFoundInTheTablesOrderSetsTheSpeed) {
  const struct {
    const char* standards;
    std::uint16_t speed;
  } cases[] = {
      {"V.32bis V.42", 14400}, {"V.42,V.32bis", 14400}, {"V.22", 1200}, {"V.22bis", 2400}, {"V.21", 300},
      {"V.23", 1275},          {"V.32", 9600},          {"V.32 V.21", 9600}, {"V.34 V.42bis", 0}, {"", 0},
      {"v.32bis", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(modemSpeed(c.standards), c.speed) << c.standards;
}

// Covers arguments without a state, an unknown state, a question mark, and files that do not exist
// or are named by a wildcard. With both the file and the state wrong, the file is the one
// reported.
TEST_F(Pams2BbsTest, RefusesWithoutTouchingTheOldList) {
  t.writeOnC("C:\\WORK\\LIST.TXT", kHeader + system("Sydney", "(02) 555 1111"));
  const struct {
    const char* arguments;
    std::string shown;
  } cases[] = {
      {"", NodelistTestBbs::helpText("pams2bbs")},
      {"LIST.TXT", NodelistTestBbs::helpText("pams2bbs")},
      {"LIST.TXT XYZ", NodelistTestBbs::helpText("pams2bbs")},
      {"LIST.TXT ?", NodelistTestBbs::helpText("pams2bbs")},
      {"LIST.TXT", NodelistTestBbs::helpText("pams2bbs")},
      {"MISSING.TXT NSW", "MISSING.TXT not found.\r\n\r\n"},
      {"MISSING.TXT XYZ", "MISSING.TXT not found.\r\n\r\n"},
      {"*.TXT NSW", "*.TXT not found.\r\n\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.arguments), heading() + c.shown) << c.arguments;
    EXPECT_EQ(t.bbsList(), kOldList) << c.arguments;
  }
}

TEST_F(Pams2BbsTest, AListEndingInsideARecordEndsTheRunAndLeavesTheOldList) {
  // The first list breaks off after six fields of its last record, although Sydney was already
  // accepted. The other two fail at the header: one file is empty, the other has only two of the
  // 23 fields.
  for (const std::string& list : {kHeader + system("Sydney", "(02) 555 1111") + "3,x,y,Cut,Ann,(02) 1\r\n",
                                  std::string(), std::string("Id,System\r\n")}) {
    t.writeOnC("C:\\WORK\\LIST.TXT", list);
    try {
      run("LIST.TXT NSW");
      ADD_FAILURE() << "no error";
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), dos_error::kInputPastEnd);
    }
    EXPECT_EQ(t.bbsList(), kOldList);
    EXPECT_EQ(t.workDirectory(), (std::vector<std::string>{"LIST.TXT", "bbslist.bbs"}));
  }
}

// An empty line must not count as an empty field, or the records after it would shift by one. The
// name's 6 characters and 34 blanks make up the 40-column name.
TEST_F(Pams2BbsTest, EmptyLinesAndAClosingCtrlZHoldNoRecord) {
  t.writeOnC("C:\\WORK\\LIST.TXT", kHeader + "\r\n" + system("Sydney", "(02) 555 1111") + "\r\n\r\n\x1a");
  EXPECT_EQ(run("LIST.TXT NSW"), heading() + "State: NSW\r\n\r\n" + "Sydney" + std::string(34, ' ') +
                                     "(02) 555 1111\r\n\r\nTotal systems included: 1\r\n");
}

// Fails each file operation in turn, reads of the PAMS list included. Bathurst's (063) is an NSW
// code, so the new list has two records and cannot be taken for the old one.
TEST_F(Pams2BbsTest, AFailureAtAnyStepLeavesTheOldListWhole) {
  t.writeOnC("C:\\WORK\\LIST.TXT", kHeader + system("Sydney", "(02) 555 1111") + system("Bathurst", "(063) 1"));
  const unsigned kinds = fault_op::kCreate | fault_op::kWrite | fault_op::kClose | fault_op::kRename |
                         fault_op::kRemove | fault_op::kSetStamp | fault_op::kSync | fault_op::kRead;
  fixture::writeHostFile(t.bbsListHost(), kOldList);
  t.fake.reset();
  // This run has no fault; it supplies the expected new list and the number of operations to fail.
  run("LIST.TXT NSW");
  const std::string newList = t.bbsList();
  const int operations = t.fake.count(kinds);
  for (int nth = 1;; ++nth) {
    fixture::writeHostFile(t.bbsListHost(), kOldList);
    t.fake.reset();
    t.fake.failAt(kinds, nth);
    try {
      run("LIST.TXT NSW");
    } catch (const DosError&) {
    }
    // No operation was left to fail, so this run completed, and its list is the one checked after
    // the loop.
    if (!t.fake.failed()) break;
    // The last step flushes the directory after the rename: the new list stands.
    EXPECT_EQ(t.bbsList(), nth == operations ? newList : kOldList) << nth;
    EXPECT_EQ(t.workDirectory(), (std::vector<std::string>{"LIST.TXT", "bbslist.bbs"})) << nth;
  }
  EXPECT_EQ(systemNames(), (std::vector<std::string>{"Sydney", "Bathurst"}));
}

}  // namespace
}  // namespace kt
