/*
 * Checks that highMsgCommand writes one number into every user record, and that refused arguments
 * bring up the help and leave USERS.BBS unchanged.
 */
#include <gtest/gtest.h>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

class HighMsgTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    base_.add(UserRecordBuilder("Ann Lee").byte(130, 0x10).byte(131, 0x27))
        .add(UserRecordBuilder("Bob Gray").deleted().byte(130, 0xFF).byte(131, 0xFF))
        .add(UserRecordBuilder("Cy Young").byte(155, 0x42));
    writeBase(base_);
  }
  UserBaseBuilder base_;
};

// 12.5 rounds to the even 12, both on the screen and in the file. Bob is deleted and still gets
// the number.
TEST_F(HighMsgTest, SetsEveryUsersHighestMessageRead) {
  const struct {
    const char* arguments;
    std::int16_t value;
    const char* shown;
  } cases[] = {
      {"0", 0, "Setting all users to 0\r\n\r\n"},
      {"250", 250, "Setting all users to 250\r\n\r\n"},
      {"32767", 32767, "Setting all users to 32767\r\n\r\n"},
      {"12.5", 12, "Setting all users to 12\r\n\r\n"},
  };
  for (const auto& c : cases) {
    writeBase(base_);
    screen_.clear();
    highMsgCommand(c.arguments);
    EXPECT_EQ(screen_.text(), heading("Global Reset Highest Msg Read") + c.shown) << c.arguments;
    std::vector<UserRecord> users = base_.userRecords();
    for (UserRecord& user : users) user.setHighMsgRead(c.value);
    EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users)) << c.arguments;
  }
}

// 32767.6 is refused because the range is tested before rounding; rounded first it would be 32768,
// too large for a 16-bit signed number. "12 MESSAGES" is refused as a whole, not read as 12.
TEST_F(HighMsgTest, ShowsTheHelpForValuesOutsideTheRange) {
  const std::string users = bbsFile("USERS.BBS");
  for (const char* arguments : {"", "40000", "-1", "32767.6", "?", "1?", "ABC", "12 MESSAGES"}) {
    screen_.clear();
    highMsgCommand(arguments);
    EXPECT_EQ(screen_.text(), heading("Global Reset Highest Msg Read") + help("highmsg")) << arguments;
    EXPECT_EQ(bbsFile("USERS.BBS"), users) << arguments;
  }
}

}  // namespace
}  // namespace kt
