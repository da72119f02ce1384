/*
 * Writes a small user base, runs searchUsersCommand and compares the whole screen text, from the
 * heading to the closing count. The fixture's run method ties these steps together, so one test
 * can search the same users several times. The search texts that should match are in upper case,
 * because the command converts the stored fields and not the search text.
 */
#include <gtest/gtest.h>

#include "reports/report_commands.h"
#include "support/report_test_bbs.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = reportHeading("Search Users");

// The blank before the number belongs to the number's own text: the command passes its label
// without one.
std::string closing(int matches) {
  return ruled(std::string(30, '-')) + "\r\nNumber Matches: " + std::to_string(matches) + "\r\n" +
         ruled(std::string(30, '-')) + "\r\n";
}

// The phone numbers have no builder of their own: raw PString bytes.
UserRecordBuilder withPhones(UserRecordBuilder user, std::string_view home, std::string_view data) {
  // The length goes into the byte at the offset and the text follows it: "555-1234" puts 8 into
  // byte 91 and its characters into bytes 92 to 99. A data number may have at most 12 characters,
  // since a 13th would overwrite the length of the home number at 91.
  for (auto [offset, text] : {std::pair{91, home}, {78, data}}) {
    user.byte(offset, static_cast<std::uint8_t>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) user.byte(offset + 1 + i, static_cast<std::uint8_t>(text[i]));
  }
  return user;
}

struct SearchUsersTest : ::testing::Test {
  std::string run(const std::string& arguments) {
    // The files are written on each run, so users added or changed since the last one are
    // included. Clearing the screen keeps the text of an earlier search out of the result.
    users.write(t.bbs.bbsDir());
    t.screen.clear();
    searchUsersCommand(arguments);
    return t.screen.text();
  }
  ReportTestBbs t;
  UserBaseBuilder users;
};

TEST_F(SearchUsersTest, ShowsEachMatchingFieldInOrderAndCountsFields) {
  users.add(UserRecordBuilder("John Smith").city("Smithville").password("smith1"),
            ExtraUserRecordBuilder().alias("Smithy").comment("Knows Mr. Smith"));
  users.add(withPhones(UserRecordBuilder("Ann Lee").city("Leeds").password("secret"), "555-1234", "555-9876"),
            ExtraUserRecordBuilder().alias("annie"));
  users.add(UserRecordBuilder("Bob").password("xsmithx"));
  // Fields are counted, not users: five of John Smith and the password of Bob make 6. Bob's name
  // line only introduces his match and is not counted. The stars follow the password's length, six
  // for "smith1" and seven for "xsmithx".
  EXPECT_EQ(run("SMITH"), kHeading +
                              "Name:       John Smith\r\n"
                              "City:       Smithville\r\n"
                              "Alias:      Smithy\r\n"
                              "Password:   ******\r\n"
                              "Comments:   \r\nKnows Mr. Smith\r\n"
                              "\r\n"
                              "Name:       Bob\r\n"  // the name line before a first match elsewhere
                              "Password:   *******\r\n"
                              "\r\n" +
                              closing(6));
  EXPECT_EQ(run("555-"), kHeading +
                             "Name:       Ann Lee\r\n"
                             "Home Phone: 555-1234\r\n"
                             "Data Phone: 555-9876\r\n"
                             "\r\n" +
                             closing(2));
  EXPECT_EQ(run("ANNIE"), kHeading + "Name:       Ann Lee\r\nAlias:      annie\r\n\r\n" + closing(1));
  EXPECT_EQ(run("NOBODY"), kHeading + closing(0));
}

TEST_F(SearchUsersTest, TheSearchTextKeepsItsInnerBlanksAndBytesPastAFieldNeverMatch) {
  users.add(UserRecordBuilder("Mary Ann Jones"));
  // The length 3 makes the name "Sue"; SMITH lies in the bytes after it and must not be found.
  users.add(UserRecordBuilder().rawNameField(3, std::string("Sue SMITH") + std::string(26, ' ')));
  users.add(UserRecordBuilder().rawNameField(200, "Long" + std::string(31, 'x')));  // the length is cut to the field
  EXPECT_EQ(run("ANN JONES"), kHeading + "Name:       Mary Ann Jones\r\n\r\n" + closing(1));
  EXPECT_EQ(run("SMITH"), kHeading + closing(0));
  EXPECT_EQ(run("XXX"), kHeading + "Name:       Long" + std::string(31, 'x') + "\r\n\r\n" + closing(1));
}

TEST_F(SearchUsersTest, AUserWithoutAnExtendedRecordHasAnEmptyAliasAndComment) {
  users.add(UserRecordBuilder("Ann"), ExtraUserRecordBuilder().alias("Target"));
  users.add(UserRecordBuilder("Bob"), ExtraUserRecordBuilder().alias("Target too"));
  // With two extended records the valid indexes are 0 and 1, so -1 and 2 fall just outside at
  // either end. Both aliases are in the file, but no user leads to them.
  users.pointExtraAt(0, -1).pointExtraAt(1, 2);
  EXPECT_EQ(run("TARGET"), kHeading + closing(0));
}

TEST_F(SearchUsersTest, NoTextOrAQuestionMarkShowsTheHelp) {
  // A question mark anywhere in the text asks for the help, not only one standing alone.
  for (const char* arguments : {"", "WHO?"})
    EXPECT_EQ(run(arguments), kHeading + ReportTestBbs::helpText("searchusers")) << arguments;
}

}  // namespace
}  // namespace kt
