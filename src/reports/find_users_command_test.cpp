/*
 * Runs FINDUSERS over a base of three users and compares the whole screen: heading, column titles,
 * matching rows and the closing count. The users differ in level and flags, and one is deleted, so
 * each case can tell from the rows which criteria took effect. Bad flag words, the help and a
 * missing user base have tests of their own.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kTop = reportHeading("Find Users") + "Name" + std::string(32, ' ') + "SecLvl Flags\r\n" +
                         ruled("----" + std::string(32, ' ') + "------ -----") + "\r\n";

// Bytes 120 to 123 of a user record hold the flag sets A to D, with flag 1 in the lowest bit: 0x80
// in the second byte is B8 and prints as "-------X".
UserRecordBuilder withFlags(UserRecordBuilder user, std::uint8_t a, std::uint8_t b = 0, std::uint8_t c = 0,
                            std::uint8_t d = 0) {
  return user.byte(120, a).byte(121, b).byte(122, c).byte(123, d);
}

std::string closing(int count) {
  return ruled(std::string(30, '-')) + "\r\nNumber Users: " + std::to_string(count) + "\r\n" +
         ruled(std::string(30, '-')) + "\r\n";
}

struct FindUsersTest : ::testing::Test {
  FindUsersTest() {
    UserBaseBuilder users;
    users.add(withFlags(UserRecordBuilder("Ann Lee").security(10), 0x01, 0x80, 0, 0xFF));
    users.add(withFlags(UserRecordBuilder("Bob Gray").security(20), 0x00, 0x01));
    users.add(withFlags(UserRecordBuilder("Cy Deleted").security(12345).deleted(), 0x03));
    users.write(t.bbs.bbsDir());
  }
  // Clears the screen first, so that a loop of cases compares the output of one call at a time.
  std::string run(const std::string& arguments) {
    t.screen.clear();
    findUsersCommand(arguments);
    return t.screen.text();
  }
  ReportTestBbs t;
};

// The blank behind the last flag group belongs to the row. Names fill 35 columns and levels are
// right-aligned in the next 7.
const std::string kAnn = "Ann Lee                                 10 X------- -------X -------- XXXXXXXX \r\n";
const std::string kBob = "Bob Gray                                20 -------- X------- -------- -------- \r\n";
const std::string kCy = "Cy Deleted                          12,345 XX------ -------- -------- -------- \r\n";

// NOT reverses each criterion by itself and both must then hold. "/FA1 /S20 NOT" wants users
// without A1 and not at level 20: Ann and Cy have A1, Bob is at 20, so nobody is left. NOT may
// stand last because the words are read before the walk begins.
TEST_F(FindUsersTest, ListsByLevelFlagAndNegation) {
  const struct {
    const char* arguments;
    std::string rows;
    int count;
  } cases[] = {
      {"/S10", kAnn, 1},
      {"NOT /S10", kBob + kCy, 2},
      {"/S0", kAnn + kBob + kCy, 3},           // no level: everybody, deleted users too
      {"/FA1", kAnn + kCy, 2},
      {"/FB8", kAnn, 1},
      {"/FD8 /S10", kAnn, 1},
      {"/FA1 /S20 NOT", "", 0},                // one negation for both criteria
      {"/FB1 /S20 NOT", kAnn + kCy, 2},
      {"/S12345.4", kCy, 1},                   // rounded to a whole number
      {"/SX", kAnn + kBob + kCy, 3},           // no number: no level
      {"/S10 /S20 /S12345 /FA1", kCy, 1},      // only the first three words count; the last /S wins
  };
  for (const auto& c : cases)
    EXPECT_EQ(run(c.arguments), kTop + c.rows + closing(c.count)) << c.arguments;
}

// The set letter must be A to D and the last character 1 to 8: "E" gives set 5, "@" gives 0, and
// "/F" has no text at all. The refusal comes before the column titles are written.
TEST_F(FindUsersTest, ABadFlagWordIsRefusedWithNoTable) {
  for (const char* word : {"/FE1", "/FA9", "/FA0", "/F@1", "/F", "/F1"}) {
    EXPECT_EQ(run(std::string("/S10 ") + word), reportHeading("Find Users") + "Invalid Flag Number " + word + "\r\n")
        << word;
  }
}

TEST_F(FindUsersTest, NoArgumentsAQuestionMarkOrHelpShowTheHelp) {
  for (const char* arguments : {"", "?", "/S10 HELP"})
    EXPECT_EQ(run(arguments), reportHeading("Find Users") + ReportTestBbs::helpText("findusers")) << arguments;
}

TEST_F(FindUsersTest, AMissingUserBaseListsNobodyAndCreatesNothing) {
  // This second BBS receives the output, so the command is called directly and not through run(),
  // which reads the fixture's screen.
  ReportTestBbs empty;
  const auto before = empty.snapshot();
  empty.screen.clear();
  findUsersCommand("/S10");
  EXPECT_EQ(empty.screen.text(), kTop + closing(0));
  EXPECT_EQ(empty.snapshot(), before);
}

}  // namespace
}  // namespace kt
