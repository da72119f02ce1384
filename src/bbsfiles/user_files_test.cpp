/*
 * Pins the byte layout of the user base records and the rules built on them: offsets, byte order,
 * padding, record counts, index hashes and removal. Most cases start from a zeroed or patterned
 * record, change it through the accessors and compare raw bytes, so a moved field or a store that
 * runs too wide shows up. Cases that need files work in a temporary directory of their own and
 * remove it at the end.
 */
#include "bbsfiles/user_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "common/crc32.h"
#include "common/record_file.h"
#include "support/host_files.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using fixture::makeTempDir;
using fixture::removeHostTree;
using fixture::writeHostFile;

// Half a record decides the rounding. For 158 bytes that is 79, so a remainder of 78 is dropped
// and one of 100 counts as a record; for 684 bytes it is 342, which lies between the 300 and 400
// used here. With 9 bytes a remainder of 5 already rounds up.
TEST(UserFiles, RecordCountsRoundToTheNearestWholeRecord) {
  std::string dir = makeTempDir("ktool-userfiles-");
  const struct {
    std::size_t length;
    std::size_t recordLength;
    std::int64_t expected;
  } cases[] = {
      {0, UserRecord::kSize, 0},
      {10 * 158 + 100, UserRecord::kSize, 11},  // 100 is more than half a record
      {10 * 158 + 78, UserRecord::kSize, 10},
      {3 * 684 + 400, ExtraUserRecord::kSize, 4},
      {3 * 684 + 300, ExtraUserRecord::kSize, 3},
      {2 * 400, LastReadRecord::kSize, 2},
      {7 * 9 + 5, NameIndexRecord::kSize, 8},
  };
  for (const auto& c : cases) {
    writeHostFile(dir + "/USERS.BBS", std::string(c.length, 'x'));
    // EXPECT lets the loop go on after a mismatch, and the streamed length tells which case
    // failed.
    EXPECT_EQ(recordCount(dir + "/USERS.BBS", c.recordLength), c.expected) << c.length;
  }
  // A missing file counts as an empty one, not as an error.
  EXPECT_EQ(recordCount(dir + "/MISSING.BBS", UserRecord::kSize), 0);
  removeHostTree(dir);
}

// The two users cross over: Ann's alias is John's name in lower case, so equal CRCs prove that
// case is ignored and that name and alias share one hash.
TEST(UserFiles, NameIndexHashesUpperCasedNameAndAlias) {
  UserRecord john = fixture::UserRecordBuilder("JOHN SMITH").build();
  UserRecord ann = fixture::UserRecordBuilder("Ann Lee").build();
  ExtraUserRecord noAlias = fixture::ExtraUserRecordBuilder().build();
  ExtraUserRecord lowerAlias = fixture::ExtraUserRecordBuilder().alias("john smith").build();

  NameIndexRecord johnEntry = nameIndexFor(john, noAlias);
  NameIndexRecord annEntry = nameIndexFor(ann, lowerAlias);
  EXPECT_EQ(johnEntry.nameCrc(), crc32("JOHN SMITH"));
  EXPECT_EQ(annEntry.aliasCrc(), johnEntry.nameCrc());  // alias john smith = name JOHN SMITH
  EXPECT_EQ(annEntry.nameCrc(), crc32("ANN LEE"));
  EXPECT_EQ(johnEntry.aliasCrc(), johnEntry.nameCrc());  // no alias: the name's CRC

  std::string expected(9, '\0');
  std::uint32_t crc = static_cast<std::uint32_t>(crc32("JOHN SMITH"));
  // Each CRC is stored low byte first, the name's in bytes 0 to 3 and the alias's in 4 to 7. With
  // no alias both are the same, so one loop fills both; byte 8 stays zero.
  for (int i = 0; i < 4; ++i) expected[i] = expected[4 + i] = static_cast<char>(crc >> (8 * i));
  EXPECT_EQ(johnEntry.bytes(), expected);
}

// The expected record is written out by hand from blanks, not through the setters, so a wrong
// offset in a setter can't hide itself. These bytes go to disk, so a change here changes the file
// format.
TEST(UserFiles, NewExtraRecordBytes) {
  std::string expected(684, ' ');
  for (std::size_t pstringAt : {0, 36, 51, 57, 91, 185, 225, 238, 250}) expected[pstringAt] = '\0';
  expected[45] = expected[46] = '\0';  // extraAttributes
  expected[171] = '\0';
  expected[172] = expected[173] = '\0';  // userIndex
  const char colours[] = {11, 14, 8, 13, 3, 14, 14, 8, 9, 3};
  expected.replace(174, 10, colours, 10);
  expected[184] = '\0';
  expected.replace(221, 4, 4, '\0');  // minutesOnline
  expected[247] = expected[248] = '\0';
  expected[249] = ' ';
  expected.replace(259, 23, 23, '\0');
  expected[282] = '\0';  // then 401 blanks to the end

  ExtraUserRecord record = newExtraRecord();
  EXPECT_EQ(record.bytes(), expected);
  EXPECT_EQ(record.alias(), "");
  EXPECT_EQ(record.comment(), "");
  EXPECT_EQ(record.colour(0), 11);
  EXPECT_EQ(record.colour(9), 3);
}

// Each setter runs on a fresh record of zeros and all 158 bytes are compared, which catches both a
// wrong offset and a write into a neighbouring field.
TEST(UserFiles, FieldsLieAtTheirOffsets) {
  struct Case {
    const char* field;
    std::function<void(UserRecord&)> set;
    std::size_t offset;
    std::string bytes;
  };
  // Numbers are expected low byte first: 0x0102 gives 02 01, and -2 gives FE FF. Some literals are
  // split after the hex escape because a following hex digit, such as the A of "AB" or the 1 of a
  // phone number, would be read as part of the escape.
  const Case cases[] = {
      {"name", [](UserRecord& r) { r.setName("AB"); }, 0, std::string("\x02" "AB ", 4)},
      {"city", [](UserRecord& r) { r.setCity("X"); }, 36, "\x01X "},
      {"password", [](UserRecord& r) { r.setPassword("PW"); }, 62, "\x02PW"},
      {"dataPhone", [](UserRecord& r) { r.setDataPhone("1"); }, 78, "\x01" "1"},
      {"homePhone", [](UserRecord& r) { r.setHomePhone("2"); }, 91, "\x01" "2"},
      {"lastCallTime", [](UserRecord& r) { r.setLastCallTime("10:30"); }, 104, "\x05" "10:30"},
      {"lastCallDate", [](UserRecord& r) { r.setLastCallDate("01-02-93"); }, 110, "\x08" "01-02-93"},
      {"attributes", [](UserRecord& r) { r.setAttributes(0x11); }, 119, "\x11"},
      {"flags D", [](UserRecord& r) { r.setFlags(3, 0x80); }, 123, "\x80"},
      {"messagesPosted", [](UserRecord& r) { r.setMessagesPosted(0x0102); }, 128, "\x02\x01"},
      {"highMsgRead", [](UserRecord& r) { r.setHighMsgRead(0x0304); }, 130, "\x04\x03"},
      {"security", [](UserRecord& r) { r.setSecurity(-2); }, 132, "\xFE\xFF"},
      {"timesCalled", [](UserRecord& r) { r.setTimesCalled(0x0506); }, 134, "\x06\x05"},
      {"uploads", [](UserRecord& r) { r.setUploads(0x0708); }, 136, "\x08\x07"},
      {"downloads", [](UserRecord& r) { r.setDownloads(0x090A); }, 138, "\x0A\x09"},
      {"uploadKB", [](UserRecord& r) { r.setUploadKB(0xFFFE); }, 140, "\xFE\xFF"},
      {"downloadKB", [](UserRecord& r) { r.setDownloadKB(0x0B0C); }, 142, "\x0C\x0B"},
      {"lostCarriers", [](UserRecord& r) { r.setLostCarriers(0x0D0E); }, 150, "\x0E\x0D"},
      {"age", [](UserRecord& r) { r.setAge(42); }, 152, "\x2A"},
      {"extraIndex", [](UserRecord& r) { r.setExtraIndex(0x1234); }, 153, "\x34\x12"},
  };
  for (const Case& c : cases) {
    UserRecord record;
    c.set(record);
    std::string expected(158, '\0');
    expected.replace(c.offset, c.bytes.size(), c.bytes);
    // Text setters pad with blanks to the full width, so the padding is added to the expected
    // bytes: 2 characters and 33 blanks make the 35 of a name. The time and date cases fill their
    // fields and need none.
    if (c.offset == 0) expected.replace(1, 35, "AB" + std::string(33, ' '));
    if (c.offset == 36) expected.replace(37, 25, "X" + std::string(24, ' '));
    if (c.offset == 62) expected.replace(63, 15, "PW" + std::string(13, ' '));
    // Both phone fields hold 12 characters. One is set, so 11 blanks follow the length byte and
    // that character.
    if (c.offset == 78 || c.offset == 91) expected.replace(c.offset + 2, 11, std::string(11, ' '));
    EXPECT_EQ(record.bytes(), expected) << c.field;
  }

  ExtraUserRecord extra;
  extra.setExtraAttributes(0x0201);
  extra.setUserIndex(0x0403);
  extra.setColour(9, 7);
  extra.setMinutesOnline(0x08070605);
  extra.setCallsToday(9);
  EXPECT_EQ(extra.bytes().substr(45, 2), "\x01\x02");
  EXPECT_EQ(extra.bytes().substr(172, 2), "\x03\x04");
  // Colour 9 is the last of ten, at 174 + 9 = 183.
  EXPECT_EQ(extra.bytes()[183], 7);
  EXPECT_EQ(extra.bytes().substr(221, 4), "\x05\x06\x07\x08");
  EXPECT_EQ(extra.bytes()[249], 9);
  extra.setAlias("Al");
  extra.setComment("C");
  extra.setBirthDate("B");
  extra.setFirstCallDate("F");
  EXPECT_EQ(extra.bytes().substr(185, 3), "\x02" "Al");
  EXPECT_EQ(extra.bytes().substr(91, 2), "\x01" "C");
  EXPECT_EQ(extra.bytes().substr(36, 2), "\x01" "B");
  EXPECT_EQ(extra.bytes().substr(57, 2), "\x01" "F");

  LastReadRecord lastRead;
  lastRead.setLastRead(200, 0x0102);
  // Board numbers start at 1, so board 200 lies at 2 * 199 = 398, the last two bytes of the
  // record.
  EXPECT_EQ(lastRead.bytes().substr(398, 2), "\x02\x01");
}

TEST(UserFiles, BytesNotInterpretedSurviveACopy) {
  std::string raw(158, '\0');
  // Multiplying by an odd number gives 158 different byte values, so a byte that was moved can't
  // pass for the right one.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7 + 3);
  UserRecord record(raw);
  record.setName("New Name");
  record.setSecurity(5);
  record.setExtraIndex(3);
  UserRecord copy = record;
  // These positions lie outside the three fields set above. Users' files may hold data there that
  // must come through a rewrite unchanged.
  for (std::size_t i : {124, 125, 126, 127, 144, 145, 146, 147, 148, 149, 155, 156, 157})
    EXPECT_EQ(copy.bytes()[i], raw[i]) << i;

  std::string dir = makeTempDir("ktool-userfiles-");
  std::string extraRaw(684, '\0');
  for (std::size_t i = 0; i < extraRaw.size(); ++i) extraRaw[i] = static_cast<char>(i * 13 + 1);
  writeHostFile(dir + "/KUSERS.BBS", extraRaw + extraRaw);
  std::vector<ExtraUserRecord> extras = readAllRecords<ExtraUserRecord>(dir + "/KUSERS.BBS");
  // ASSERT ends the test here, since extras[1] below needs two records.
  ASSERT_EQ(extras.size(), 2u);
  extras[1].setUserIndex(1);
  writeAllRecords(dir + "/COPY.BBS", extras);
  std::string expected = extraRaw + extraRaw;
  // Only the index of the second record may differ, and that record starts at 684. The value 1 is
  // stored as the bytes 1 and 0.
  expected[684 + 172] = 1;
  expected[684 + 173] = 0;
  EXPECT_EQ(fixture::readHostFile(dir + "/COPY.BBS"), expected);
  removeHostTree(dir);
}

TEST(UserFiles, DeletedAndNoKillDecideRemoval) {
  // All four combinations of the two flags; only deleted without No-Kill may be removed.
  const struct {
    bool deleted, noKill, removable;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, false}};
  for (const auto& c : cases) {
    UserRecord r = fixture::UserRecordBuilder().deleted(c.deleted).noKill(c.noKill).build();
    EXPECT_EQ(r.isRemovable(), c.removable) << c.deleted << c.noKill;
  }
}

TEST(UserFiles, AttributeNames) {
  EXPECT_STREQ(userAttributeName(0), "Deleted");
  EXPECT_STREQ(userAttributeName(4), "No-Kill");
  EXPECT_STREQ(userAttributeName(17), "No Hotkeys");
  // 18 equals kCount, the first number past the table, and gives an empty text.
  EXPECT_STREQ(userAttributeName(18), "");
}

TEST(UserFiles, NameFieldCopiesTheWholeField) {
  // The explicit length 7 keeps the zero bytes inside the string. The characters after the third
  // lie beyond the length byte, yet the copy must carry them along, while name() still stops at
  // "ABC".
  UserRecord user = fixture::UserRecordBuilder().rawNameField(3, std::string("ABC\0\0XY", 7)).build();
  ExtraUserRecord extra;
  extra.setNameField(user.nameField());
  EXPECT_EQ(extra.bytes().substr(0, 36), user.bytes().substr(0, 36));
  EXPECT_EQ(extra.name(), "ABC");
}

// The view and the string accessor must agree for an empty text, a length shorter than the stored
// characters (4 gives "JOHN"), an exact one, and 200, which is cut to the field's 35.
TEST(UserFiles, NameAndAliasCharactersAreViewsOfTheTexts) {
  const struct {
    std::uint8_t length;
    std::string characters;
  } cases[] = {{0, "JOHN"}, {4, "JOHN SMITH"}, {10, "JOHN SMITH"}, {200, std::string(35, 'x')}};
  for (const auto& c : cases) {
    const UserRecord user = fixture::UserRecordBuilder().rawNameField(c.length, c.characters).build();
    EXPECT_EQ(user.nameChars(), user.name()) << int(c.length);
    ExtraUserRecord extra;
    extra.data()[185] = c.length;
    // The limit of 35 keeps the copy inside the alias field, which ends at byte 220; minutesOnline
    // starts at 221.
    std::memcpy(extra.data() + 186, c.characters.data(), std::min<std::size_t>(c.characters.size(), 35));
    EXPECT_EQ(extra.aliasChars(), extra.alias()) << int(c.length);
  }
}

}  // namespace
}  // namespace kt
