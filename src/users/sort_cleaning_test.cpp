/*
 * Tests the cleaning from the inside out: first the two field functions on single fields, then
 * cleanUserEntries on whole record files held by a CleanedUsers. Expected values are spelled out
 * for the fields, the screen text and the returned name sources.
 */
#include "users/sort_cleaning.h"

#include <gtest/gtest.h>

#include "common/output_channel.h"
#include "support/user_builders.h"

namespace kt {
namespace {

// A name field as length byte + 35 characters (blanks behind the text).
std::string field(std::uint8_t length, const std::string& characters, std::size_t width = 35) {
  // The length byte is given apart from the text, so a case can count trailing blanks as part of
  // the name.
  std::string f(1 + width, ' ');
  f[0] = static_cast<char>(length);
  f.replace(1, characters.size(), characters);
  return f;
}

std::string cleaned(std::string f, void (*clean)(std::uint8_t*, std::size_t)) {
  // The field functions expect the width without the length byte, hence the size less one.
  clean(reinterpret_cast<std::uint8_t*>(f.data()), f.size() - 1);
  return f;
}

TEST(SortCleaning, CollapsesDoubleBlanksInsideTheName) {
  // "A    B" with length 7 loses the blank at 0-based position 1 three times, going through
  // lengths 6 and 5 to 4; then no pair is left. In "JOHN SMITH  " the pair starts at position 10,
  // and with length 12 only starts below 10 count, so it stays.
  const struct {
    std::string before, after;
  } cases[] = {
      {field(11, "SMITH  JOHN"), field(10, "SMITH JOHN")},
      {field(7, "A    B"), field(4, "A B")},
      {field(12, "JOHN SMITH  "), field(12, "JOHN SMITH  ")},  // the last two characters stay
      {field(8, "JO  HN  "), field(7, "JO HN  ")},
      {field(4, "AB  "), field(4, "AB  ")},  // the pair ends at the last character
      {field(3, "ABC"), field(3, "ABC")},    // the first pair lies in the padding
      {field(10, "A  B  C  D"), field(7, "A B C D")},
      {field(5, "  AB"), field(4, " AB")},
  };
  for (const auto& c : cases) EXPECT_EQ(cleaned(c.before, collapseDoubleBlanks), c.after) << c.before;
}

TEST(SortCleaning, PaddingThatIsNotBlankIsSearchedToo) {
  // With zeros as padding, the shift becomes visible: the characters behind the removed blank move
  // one place left, up to the end of the field and not just to the end of the name.
  std::string f(36, '\0');
  f[0] = 4;
  f.replace(1, 4, "A  B");
  std::string expected(36, '\0');
  expected[0] = 3;
  expected.replace(1, 3, "A B");
  expected[35] = ' ';  // the place freed at the end of the field
  EXPECT_EQ(cleaned(f, collapseDoubleBlanks), expected);
}

TEST(SortCleaning, CommasBecomeBlanksInTheWholeField) {
  // The length stays 11, since a comma is replaced and not removed; the one at the end leaves a
  // trailing blank that still counts.
  std::string f = field(11, "SMITH,JOHN,");
  f[30] = ',';  // in the padding
  std::string expected = field(11, "SMITH JOHN ");
  EXPECT_EQ(cleaned(f, replaceCommas), expected);
}

std::string recordsOf(const CleanedUsers& users) {
  std::string bytes;
  for (std::int64_t i = 0; i < users.count(); ++i) bytes.append(users.read(i).bytes());
  return bytes;
}

TEST(SortCleaning, CleansUsersAndNamesTheirExtendedRecords) {
  const std::vector<UserRecord> records = {
      fixture::UserRecordBuilder("SMITH, JOHN").city("Bath,  Somerset").extraIndex(1).build(),
      fixture::UserRecordBuilder("Ann Lee").city("York").extraIndex(0).build(),
      fixture::UserRecordBuilder("Ann  Lee").extraIndex(0).build(),  // points at the same record: it wins
  };
  const std::string file = fixture::recordFileBytes(records);
  CleanedUsers users(file);
  ScreenCapture screen;
  std::vector<std::int32_t> nameSource = cleanUserEntries(users, 3 * 158, 3 * 684, 3);
  EXPECT_EQ(screen.text(), "Cleaning user entries.\r\n");
  // The comma becomes a blank first, which makes "SMITH  JOHN" with two blanks; only then can the
  // collapsing shorten it from 11 to 10.
  EXPECT_EQ(users.read(0).name(), "SMITH JOHN");
  EXPECT_EQ(users.read(0).city(), "Bath Somerset");
  EXPECT_EQ(std::string(users.read(0).nameField()), field(10, "SMITH JOHN"));
  EXPECT_TRUE(users.read(1) == records[1]);
  EXPECT_EQ(users.read(2).name(), "Ann Lee");
  // Users 1 and 2 both point at record 0 and the later one stays; record 1 belongs to user 0, and
  // nobody points at record 2.
  EXPECT_EQ(nameSource, (std::vector<std::int32_t>{2, 0, -1}));
  EXPECT_EQ(file, fixture::recordFileBytes(records));  // the file's bytes are only read
}

TEST(SortCleaning, APartialLastRecordIsCompletedWithZeros) {
  // Half a record in both files: the quotients agree, so the users are cleaned.
  std::string file(fixture::UserRecordBuilder("A,B").extraIndex(0).build().bytes());
  // 79 is half of 158 and 342 is half of 684, so both files hold one and a half records. Name and
  // city end within the first 62 bytes, so the half record can still be cleaned.
  file += fixture::UserRecordBuilder("C, D").build().bytes().substr(0, 79);
  CleanedUsers users(file);
  ASSERT_EQ(users.count(), 2);
  EXPECT_EQ(users.bytesOf(1).size(), 79u);
  cleanUserEntries(users, file.size(), 684 + 342, 2);
  UserRecord expected(fixture::UserRecordBuilder("C D").build().bytes().substr(0, 79));
  EXPECT_TRUE(users.read(1) == expected);
  EXPECT_EQ(users.read(0).name(), "A B");
}

TEST(SortCleaning, UnequalRecordCountsOnlyWarn) {
  const std::vector<UserRecord> records = {fixture::UserRecordBuilder("A,B").extraIndex(0).build(),
                                           fixture::UserRecordBuilder("C  D").extraIndex(1).build()};
  const std::string file = fixture::recordFileBytes(records);
  CleanedUsers users(file);
  ScreenCapture screen;
  // 1468 / 684 is about 2.146 against exactly 2 for the users. The exact quotients are compared,
  // so a partial record is enough for the warning.
  std::vector<std::int32_t> nameSource = cleanUserEntries(users, 2 * 158, 2 * 684 + 100, 2);
  EXPECT_EQ(screen.text(),
            "Cleaning user entries.\r\n"
            "User base may be corrupted!\r\n"
            "Records in USERS.BBS: 2\r\n"
            "Records in KUSERS.BBS: 2.146198830409357\r\n");
  // The comma and the double blank are still there, so nothing was cleaned.
  EXPECT_EQ(recordsOf(users), file);
  EXPECT_EQ(nameSource, (std::vector<std::int32_t>{-1, -1}));
}

}  // namespace
}  // namespace kt
