/*
 * Runs garCommand and gasCommand on a base of four users and compares what they show and write.
 * The fixture's builder keeps the starting records, from which a test works out the files it
 * expects after a change. Refused arguments and broken pointers of selected users must leave both
 * files as they were. Attributes 0 to 7 belong in USERS.BBS and 8 to 17 in KUSERS.BBS, so
 * comparing both also catches a bit changed in the wrong file.
 */
#include <gtest/gtest.h>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

class GlobalAttributeTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    // Ann's 0x3FF has all ten extra attribute bits set, so a reset has something to clear. In the
    // shuffled order no extended record stands at its user's own position, so mixing up the two
    // indexes would change the wrong record.
    base_.add(UserRecordBuilder("Ann Lee").security(10).byte(124, 0x5A), ExtraUserRecordBuilder().extraAttributes(0x3FF))
        .add(UserRecordBuilder("Bob Gray").security(20).deleted())
        .add(UserRecordBuilder("Cy Young").security(10).noKill())
        .add(UserRecordBuilder("Di Moss").security(30), ExtraUserRecordBuilder().byte(300, 0x77))
        .extraOrder({2, 0, 3, 1});
    writeBase(base_);
  }
  UserBaseBuilder base_;
};

struct AttributeCase {
  void (*command)(const std::string&);
  const char* heading;
  const char* arguments;
  const char* shown;     // the lines after the heading
  unsigned selected;     // bit i: user i is changed
  int attribute;
  bool set;
};

// The rows include a lower-case "all", echoed in upper case, a level 10.0, echoed as typed, a
// third word, which is ignored, and level 15, which nobody has, so that the files stay as they
// were.
TEST_F(GlobalAttributeTest, ChangesTheAttributeOfTheSelectedUsersOnly) {
  const AttributeCase cases[] = {
      {gasCommand, "Global Attribute Set", "ALL 4", "Security: ALL\r\nAttribute: No-Kill\r\n", 0b1111, 4, true},
      {garCommand, "Global Attribute Reset", "all 4", "Security: ALL\r\nAttribute: No-Kill\r\n", 0b1111, 4, false},
      {gasCommand, "Global Attribute Set", "10 3", "Security: 10\r\nAttribute: ANSI Graphics\r\n", 0b0101, 3, true},
      {gasCommand, "Global Attribute Set", "10.0 2.4", "Security: 10.0\r\nAttribute: More Prompt\r\n", 0b0101, 2, true},
      {garCommand, "Global Attribute Reset", "20 0", "Security: 20\r\nAttribute: Deleted\r\n", 0b0010, 0, false},
      {gasCommand, "Global Attribute Set", "30 9", "Security: 30\r\nAttribute: Log On New Files Check\r\n", 0b1000, 9,
       true},
      {garCommand, "Global Attribute Reset", "10 17", "Security: 10\r\nAttribute: No Hotkeys\r\n", 0b0101, 17, false},
      {gasCommand, "Global Attribute Set", "10 16.5 extra", "Security: 10\r\nAttribute: Combined Mail Check\r\n",
       0b0101, 16, true},
      {gasCommand, "Global Attribute Set", "15 1", "Security: 15\r\nAttribute: Screen Clear Codes\r\n", 0, 1, true},
  };
  for (const AttributeCase& c : cases) {
    // Restores the files, so that no row builds on the one before.
    writeBase(base_);
    screen_.clear();
    c.command(c.arguments);
    EXPECT_EQ(screen_.text(), heading(c.heading) + c.shown) << c.arguments;

    std::vector<UserRecord> users = base_.userRecords();
    std::vector<ExtraUserRecord> extras = base_.extraRecords();
    for (std::size_t i = 0; i < users.size(); ++i) {
      // 0b0101 picks users 0 and 2, Ann and Cy, the two at level 10.
      if (!((c.selected >> i) & 1)) continue;
      if (c.attribute < 8) {
        std::uint8_t mask = static_cast<std::uint8_t>(1u << c.attribute);
        users[i].setAttributes(c.set ? users[i].attributes() | mask : users[i].attributes() & ~mask);
      } else {
        ExtraUserRecord& extra = extras[static_cast<std::size_t>(users[i].extraIndex())];
        // Attribute 16 gives bit 8, mask 0x100.
        std::uint16_t mask = static_cast<std::uint16_t>(1u << (c.attribute - 8));
        extra.setExtraAttributes(c.set ? extra.extraAttributes() | mask : extra.extraAttributes() & ~mask);
      }
    }
    EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users)) << c.arguments;
    EXPECT_EQ(bbsFile("KUSERS.BBS"), recordBytes(extras)) << c.arguments;
  }
}

// A missing word or a bad security word brings up the command's own help before anything is
// echoed; a bad attribute is refused after the security line and brings up "attrib". 17.5 is
// refused because it rounds to 18.
TEST_F(GlobalAttributeTest, RefusesMissingOrUnusableArgumentsAndChangesNothing) {
  const struct {
    void (*command)(const std::string&);
    const char* arguments;
    std::string shown;
  } cases[] = {
      {gasCommand, "", heading("Global Attribute Set") + help("gas")},
      {garCommand, "10", heading("Global Attribute Reset") + help("gar")},
      {garCommand, "10 ", heading("Global Attribute Reset") + help("gar")},
      {gasCommand, "TEN 4", heading("Global Attribute Set") + help("gas")},
      {garCommand, "10 18",
       heading("Global Attribute Reset") + "Security: 10\r\nAttribute: Invalid Attribute\r\n\r\n" + help("attrib")},
      {gasCommand, "ALL 17.5",
       heading("Global Attribute Set") + "Security: ALL\r\nAttribute: Invalid Attribute\r\n\r\n" + help("attrib")},
      {gasCommand, "ALL -1",
       heading("Global Attribute Set") + "Security: ALL\r\nAttribute: Invalid Attribute\r\n\r\n" + help("attrib")},
      {gasCommand, "ALL X",
       heading("Global Attribute Set") + "Security: ALL\r\nAttribute: Invalid Attribute\r\n\r\n" + help("attrib")},
  };
  const std::string users = bbsFile("USERS.BBS");
  const std::string extras = bbsFile("KUSERS.BBS");
  for (const auto& c : cases) {
    screen_.clear();
    c.command(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
    EXPECT_EQ(bbsFile("USERS.BBS"), users) << c.arguments;
    EXPECT_EQ(bbsFile("KUSERS.BBS"), extras) << c.arguments;
  }
}

TEST_F(GlobalAttributeTest, PointerOutsideTheExtendedFileEndsTheRunBeforeAnyChange) {
  // The base has extended records 0 to 3, so -1 and 4 lie just outside either end. User 2 is Cy,
  // selected after Ann, whose valid pointer must not lead to a partial change.
  for (std::int16_t pointer : {std::int16_t{-1}, std::int16_t{4}}) {
    base_.pointExtraAt(2, pointer);
    writeBase(base_);
    const std::string users = bbsFile("USERS.BBS");
    const std::string extras = bbsFile("KUSERS.BBS");
    try {
      gasCommand("10 11");
      // Records a failure without leaving the test, so the files are still compared.
      ADD_FAILURE() << "no error for pointer " << pointer;
    } catch (const DosError& error) {
      EXPECT_EQ(error.code(), dos_error::kBadRecordNumber);
    }
    EXPECT_EQ(bbsFile("USERS.BBS"), users);
    EXPECT_EQ(bbsFile("KUSERS.BBS"), extras);
  }
}

// Di at level 30 is not selected, so the pointer -1 is not followed.
TEST_F(GlobalAttributeTest, UnselectedUserWithBrokenPointerDoesNotMatter) {
  base_.pointExtraAt(3, -1);
  writeBase(base_);
  garCommand("10 11");
  std::vector<ExtraUserRecord> extras = base_.extraRecords();
  for (int user : {0, 2}) {
    ExtraUserRecord& extra = extras[static_cast<std::size_t>(base_.userRecords()[user].extraIndex())];
    // Attribute 11 is bit 3 here, 11 - 8.
    extra.setExtraAttributes(extra.extraAttributes() & ~(1u << 3));
  }
  EXPECT_EQ(bbsFile("KUSERS.BBS"), recordBytes(extras));
}

}  // namespace
}  // namespace kt
