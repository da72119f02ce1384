/*
 * Runs userListCommand against a small user base written to disk and compares the whole screen
 * text, spaces and line ends included. The fixture builds three users whose values sit at the
 * edges: negative numbers, a full-width city, no uploads, and an extended record that can't be
 * found. run() writes the base, clears the screen and returns what one command printed, so a test
 * may change the users first or run several commands. The expected text is put together from
 * kHeading, literal rows and closing(), whose width must equal the sum of the title lengths, or 30
 * for the form.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = reportHeading("User List");

// The byte C4 is the horizontal line character of the DOS code page 437.
std::string rule(std::size_t width) { return std::string(width, '\xC4') + "\r\n"; }
// The count stands between two rules of the same width as the one under the titles.
std::string closing(int users, std::size_t width) { return rule(width) + "Number Users: " + std::to_string(users) + "\r\n" + rule(width); }

// Fields without a builder of their own, as raw bytes.
UserRecordBuilder& u16At(UserRecordBuilder& user, std::size_t offset, std::uint16_t value) {
  // Low byte first: 40000 is 9C40 in hexadecimal, so 40 goes to offset and 9C to the byte after
  // it.
  return user.byte(offset, static_cast<std::uint8_t>(value & 0xFF)).byte(offset + 1, static_cast<std::uint8_t>(value >> 8));
}
// Writes a length byte and then the characters: "555-1234" at 91 puts 8 there and the text in 92
// to 99. Bytes after the text are left as they were.
UserRecordBuilder& pstringAt(UserRecordBuilder& user, std::size_t offset, std::string_view text) {
  user.byte(offset, static_cast<std::uint8_t>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) user.byte(offset + 1 + i, static_cast<std::uint8_t>(text[i]));
  return user;
}
// Takes the builder by value, so it can be fed a temporary and hands back a changed copy. The four
// words lie side by side from offset 136: uploads, downloads, KB up, KB down.
UserRecordBuilder transfers(UserRecordBuilder user, std::uint16_t ups, std::uint16_t downs, std::uint16_t upKB,
                            std::uint16_t downKB) {
  u16At(user, 136, ups);
  u16At(user, 138, downs);
  u16At(user, 140, upKB);
  return u16At(user, 142, downKB);
}

// 76 characters long; the table keeps 70 and so stops after the "of" of "off", while the form
// shows it whole.
const std::string kComment = "A comment longer than seventy characters, so that the table cuts it off here";

// Ann has a value in each column, Bob has negative and zero values and no extended data, and Cy
// has the largest signed word and a lost extended record. The expected rows below depend on these
// values and on this order.
struct UserListTest : ::testing::Test {
  UserListTest() {
    // 40,000 KB down against 20,000 KB up gives the ratio 2.00.
    UserRecordBuilder ann = transfers(UserRecordBuilder("Ann Lee").city("Leeds").security(10).age(33).messagesPosted(7)
                                          .timesCalled(12345),
                                      2, 3, 20000, 40000);
    pstringAt(ann, 91, "555-1234");
    pstringAt(ann, 78, "555-9876");
    users.add(ann, ExtraUserRecordBuilder().alias("Annie").birthDate("01-02-60").firstCallDate("03-04-93")
                       .minutesOnline(1234567).comment(kComment));
    // Security and calls are signed, so -5 and -1 must show as such, while the age 255 must not
    // turn into -1. With zero KB uploaded there is no ratio.
    users.add(transfers(UserRecordBuilder("Bob").security(-5).age(255).timesCalled(-1), 0, 0, 0, 5000));
    // The city has 25 characters and its column 26, which leaves a single space before the next
    // one. 5,000 KB down for 1 KB up gives 5000.00, one character more than the ratio cell holds.
    users.add(transfers(UserRecordBuilder("Cy").city("A city of twenty-five ch.").security(32767), 32767, 1, 1, 5000),
              ExtraUserRecordBuilder().alias("Lost").comment("Lost too"));
    // Users count from 0 here, so 2 is Cy. His alias "Lost" and comment "Lost too" must therefore
    // appear nowhere.
    users.pointExtraAt(2, 3);  // past the end of KUSERS.BBS: no extended record
  }
  // The files are written anew on each call, so changes made to users in the test body take
  // effect. Clearing the screen keeps an earlier run out of the result.
  std::string run(const std::string& arguments) {
    users.write(t.bbs.bbsDir());
    t.screen.clear();
    userListCommand(arguments);
    return t.screen.text();
  }
  ReportTestBbs t;
  UserBaseBuilder users;
};

// With no column chosen the rule is as wide as the name title, 36.
TEST_F(UserListTest, WithoutArgumentsTheNameColumnAlone) {
  EXPECT_EQ(run(""), kHeading + "Name                                \r\n" + rule(36) +
                         "Ann Lee                             \r\n"
                         "Bob                                 \r\n"
                         "Cy                                  \r\n" +
                         closing(3, 36));
}

// The arguments name the columns out of order, yet CITY, SECURITY and CALLS come out as in
// kColumns. The width is 36 + 26 + 7 + 7 = 76.
TEST_F(UserListTest, ColumnsStandInTheTablesOrderWhateverTheArgumentsOrder) {
  EXPECT_EQ(run("CALLS CITY SECURITY"),
            kHeading + "Name                                City                         Sec  Calls \r\n" + rule(76) +
                "Ann Lee                             Leeds                         10 12,345 \r\n"
                "Bob                                                               -5     -1 \r\n"
                "Cy                                  A city of twenty-five ch. 32,767      0 \r\n" +
                closing(3, 76));
}

// Five columns of 7 make 36 + 35 = 71. Cy's row is one character longer than the rule because his
// ratio isn't cut.
TEST_F(UserListTest, TransferColumnsWithTheRatioCell) {
  EXPECT_EQ(run("RATIOK DOWNK UPK DOWNS UPS"),
            kHeading + "Name                                   Ups   Up K  Downs Down K  Rat K \r\n" + rule(71) +
                "Ann Lee                                  2 20,000      3 40,000   2.00 \r\n"
                "Bob                                      0      0      0  5,000        \r\n"  // nothing uploaded
                "Cy                                  32,767      1      1  5,000 5000.00 \r\n" +  // written whole
                closing(3, 71));
}

// COMMENT adds nothing to the width of 137, as its title is empty. Bob and Cy still get the
// indented comment line, with nothing on it.
TEST_F(UserListTest, TheExtendedRecordsColumnsAndTheCommentLine) {
  EXPECT_EQ(run("ALIAS DOB AGE HOMEPHONE DATAPHONE FIRSTCALL MSGS MINUTES COMMENT"),
            kHeading +
                "Name                                Alias                               D.O.B.   Age Home Phone   "
                "Data Phone   1st Call   Msgs   Minutes \r\n" +
                rule(36 + 36 + 9 + 4 + 13 + 13 + 9 + 7 + 10) +
                "Ann Lee                             Annie                               01-02-60  33 555-1234     "
                "555-9876     03-04-93      7 1,234,567 \r\n     " +
                kComment.substr(0, 70) + "\r\n" +
                "Bob                                                                              255              "
                "                           0         0 \r\n     \r\n"
                "Cy                                                                                 0              "
                "                           0         0 \r\n     \r\n" +
                closing(3, 137));
}

// The arguments run from last column to first, and the form must still follow kColumns. Empty
// texts keep their label; the ratio is the one line that can be missing, as with Bob.
TEST_F(UserListTest, TheFormShowsTheLinesAskedForInItsOrder) {
  EXPECT_EQ(run("COMMENT MINUTES CALLS MSGS RATIOK DOWNK DOWNS UPK UPS FIRSTCALL DATAPHONE HOMEPHONE AGE DOB ALIAS "
                "SECURITY CITY FORM"),
            kHeading +
                "Name:         Ann Lee\r\n"
                "City:         Leeds\r\n"
                "Security:     10\r\n"
                "Alias:        Annie\r\n"
                "Date Of Birth:01-02-60\r\n"
                "Age:          33\r\n"
                "Home Phone:   555-1234\r\n"
                "Data Phone:   555-9876\r\n"
                "First Call:   03-04-93\r\n"
                "Uploads:      2\r\n"
                "Uploads KB:   20,000\r\n"
                "Downloads:    3\r\n"
                "Downloads KB: 40,000\r\n"
                "Ratio KB:     2.00\r\n"
                "Messages:     7\r\n"
                "Calls:        12,345\r\n"
                "Minutes:      1,234,567\r\n"
                "Comments:     \r\n" +
                kComment + "\r\n"
                "\r\n"
                "Name:         Bob\r\n"
                "City:         \r\n"
                "Security:     -5\r\n"
                "Alias:        \r\n"
                "Date Of Birth:\r\n"
                "Age:          255\r\n"
                "Home Phone:   \r\n"
                "Data Phone:   \r\n"
                "First Call:   \r\n"
                "Uploads:      0\r\n"
                "Uploads KB:   0\r\n"
                "Downloads:    0\r\n"
                "Downloads KB: 5,000\r\n"  // no ratio line: nothing uploaded
                "Messages:     0\r\n"
                "Calls:        -1\r\n"
                "Minutes:      0\r\n"
                "Comments:     \r\n"
                "\r\n"
                "\r\n"
                "Name:         Cy\r\n"
                "City:         A city of twenty-five ch.\r\n"
                "Security:     32,767\r\n"
                "Alias:        \r\n"  // no extended record
                "Date Of Birth:\r\n"
                "Age:          0\r\n"
                "Home Phone:   \r\n"
                "Data Phone:   \r\n"
                "First Call:   \r\n"
                "Uploads:      32,767\r\n"
                "Uploads KB:   1\r\n"
                "Downloads:    1\r\n"
                "Downloads KB: 5,000\r\n"
                "Ratio KB:     5000.00\r\n"
                "Messages:     0\r\n"
                "Calls:        0\r\n"
                "Minutes:      0\r\n"
                "Comments:     \r\n"
                "\r\n"
                "\r\n" +
                closing(3, 30));
  // FORM is no column itself, so alone it leaves the name and the blank line that ends a block.
  EXPECT_EQ(run("FORM"), kHeading + "Name:         Ann Lee\r\n\r\nName:         Bob\r\n\r\nName:         Cy\r\n\r\n" +
                             closing(3, 30));
}

// Read as signed words, 65,535 would show as -1 and 40,000 as -25,536.
TEST_F(UserListTest, KilobytesAreUnsignedAndTheCountRoundsAPartialRecord) {
  users = UserBaseBuilder();
  users.add(transfers(UserRecordBuilder("Big"), 0, 0, 65535, 40000));
  users.add(UserRecordBuilder("Cut short"));
  // The cut record keeps its first 79 bytes, which hold the name; the kilobytes at offsets 140 and
  // 142 are gone and read as 0.
  users.truncate(UserFile::kUsers, 158 + 79);  // half a record counts as one, completed with zeros
  EXPECT_EQ(run("UPK DOWNK"), kHeading + "Name                                  Up K Down K \r\n" + rule(50) +
                                  "Big                                 65,535 40,000 \r\n"
                                  "Cut short                                0      0 \r\n" +
                                  closing(2, 50));
}

// HELP wins over a column named beside it, and neither titles nor a count follow.
TEST_F(UserListTest, AQuestionMarkOrHelpShowsTheHelp) {
  for (const char* arguments : {"?", "CITY HELP"})
    EXPECT_EQ(run(arguments), kHeading + ReportTestBbs::helpText("userlist")) << arguments;
}

}  // namespace
}  // namespace kt
