/*
 * Checks that a check record survives being written and read back, that damaged or foreign text is
 * refused, and where the record's file lies. The sample record is shared by the first two tests
 * and holds values that look like the format itself, so that a reader splitting at blanks, colons
 * or line ends would fail.
 */
#include "system/lost_carrier_record.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// The template line "12 34:x" is written as "7:12 34:x" and the caller "3 4:five" as "8:3 4:five":
// only the leading length tells where they end. The tail and the marker hold CR LF inside a value.
CarrierCheckRecord sample() {
  CarrierCheckRecord record;
  record.board = "7";
  record.sysop = "Harold 2:280/1 Finch";
  record.templateLines = {"Your call of \x04 at \x14 ended.", "", "12 34:x"};
  record.headersBefore = 30000;
  record.examined = 4438314;
  record.examinedTail = "line one\r\n21-Dec-93 16:05  A;B offline, Carrier lost\r\n";
  record.caller = "A;B";
  record.marker = "21-Dec-93 16:05  KBBS Utilities Lost Carrier Check\r\n";
  record.notices = {{"20-Dec-93", "10:20", "Bob >USERS.BBS"}, {"20-Dec-93", "10:25", "3 4:five"}};
  record.users = {{"Bob >USERS.BBS", 12, 32766}, {"3 4:five", 0, 0}};
  return record;
}

void expectSame(const CarrierCheckRecord& a, const CarrierCheckRecord& b) {
  // Equal texts alone would not show a field that is never written, so the fields are compared as
  // well. A new field needs its line here.
  EXPECT_EQ(carrierCheckRecordText(a), carrierCheckRecordText(b));
  EXPECT_EQ(a.board, b.board);
  EXPECT_EQ(a.sysop, b.sysop);
  EXPECT_EQ(a.templateLines, b.templateLines);
  EXPECT_EQ(a.headersBefore, b.headersBefore);
  EXPECT_EQ(a.examined, b.examined);
  EXPECT_EQ(a.examinedTail, b.examinedTail);
  EXPECT_EQ(a.caller, b.caller);
  EXPECT_EQ(a.marker, b.marker);
  // Stops here on unequal sizes, as the loop indexes both lists by the first one's size.
  ASSERT_EQ(a.notices.size(), b.notices.size());
  for (std::size_t i = 0; i < a.notices.size(); ++i) {
    EXPECT_EQ(a.notices[i].date, b.notices[i].date);
    EXPECT_EQ(a.notices[i].time, b.notices[i].time);
    EXPECT_EQ(a.notices[i].caller, b.notices[i].caller);
  }
  ASSERT_EQ(a.users.size(), b.users.size());
  for (std::size_t i = 0; i < a.users.size(); ++i) {
    EXPECT_EQ(a.users[i].name, b.users[i].name);
    EXPECT_EQ(a.users[i].index, b.users[i].index);
    EXPECT_EQ(a.users[i].countBefore, b.users[i].countBefore);
  }
}

TEST(CarrierCheckRecordTest, EveryFieldComesBackAsItWentWhateverBytesItHolds) {
  const CarrierCheckRecord record = sample();
  const std::optional<CarrierCheckRecord> read = parseCarrierCheckRecord(carrierCheckRecordText(record));
  ASSERT_TRUE(read);
  expectSame(*read, record);
}

TEST(CarrierCheckRecordTest, AnotherKindOfTextOrAOneCutShortIsNoRecord) {
  const std::string text = carrierCheckRecordText(sample());
  // In turn: no text, another kind, the last LF missing, a cut three bytes into the first notice's
  // date, and an unknown name at the end.
  for (const std::string& wrong : {std::string(), std::string("record 4:else\r\n"), text.substr(0, text.size() - 1),
                                   text.substr(0, text.find("notice") + 12), text + "extra\r\n"})
    EXPECT_FALSE(parseCarrierCheckRecord(wrong)) << wrong;
}

TEST(CarrierCheckRecordTest, TheRecordLiesBesideTheLogUnderAHiddenNameOfItsOwn) {
  EXPECT_EQ(carrierCheckRecordPath("C:\\LOGS\\SYSTEM.LOG"), "C:\\LOGS\\.SYSTEM.LOG.check");
  EXPECT_EQ(carrierCheckRecordPath("SYSTEM.LOG"), ".SYSTEM.LOG.check");
}

}  // namespace
}  // namespace kt
