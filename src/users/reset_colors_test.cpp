/*
 * Runs resetColorsCommand on two users, one of them deleted, and an extended record without an
 * owner. One test expects new colours in all three extended records and no other change; the other
 * expects an unusable configuration to leave them alone.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

class ResetColorsTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    // The length is given so that the string holds exactly ten bytes, the values 1 to 10.
    bbs_.kconfig.defaultColours = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 10);
    bbs_.writeConfiguration();
    ExtraUserRecordBuilder painted;
    for (int i = 0; i < 10; ++i) painted.colour(i, static_cast<std::uint8_t>(0xF0 + i));
    // Bytes 173 and 184 lie directly before and after the colours at 174 to 183, so a write that
    // is one place off shows up.
    base_.add(UserRecordBuilder("Ann Lee"), painted.alias("Annie").byte(173, 0x33).byte(184, 0x44))
        .add(UserRecordBuilder("Bob Gray").deleted(), ExtraUserRecordBuilder().comment("Likes blue"))
        .orphanExtra(ExtraUserRecordBuilder().name("Old Record"));
    writeBase(base_);
  }
  UserBaseBuilder base_;
};

TEST_F(ResetColorsTest, WritesTheDefaultColoursIntoEveryExtendedRecord) {
  const std::string users = bbsFile("USERS.BBS");
  resetColorsCommand("");
  EXPECT_EQ(screen_.text(), heading("Global Color Reset"));
  std::string expected = recordBytes(base_.extraRecords());
  ASSERT_EQ(expected.size(), 3u * 684);
  for (std::size_t record = 0; record < 3; ++record)
    for (std::size_t i = 0; i < 10; ++i) expected[record * 684 + 174 + i] = static_cast<char>(i + 1);
  EXPECT_EQ(bbsFile("KUSERS.BBS"), expected);
  EXPECT_EQ(bbsFile("USERS.BBS"), users);
}

TEST_F(ResetColorsTest, MissingOrShortConfigurationChangesNothing) {
  const std::string extras = bbsFile("KUSERS.BBS");
  // The file exists but is cut before the end of the default colours, which leads to the second
  // message rather than "not found".
  fixture::writeHostFile(bbs_.bbsDir() + "KCONFIG.BBS", bbs_.kconfig.bytes().substr(0, 1801));
  resetColorsCommand("");
  EXPECT_EQ(screen_.text(),
            heading("Global Color Reset") + bbs_.bbsDir() + "KCONFIG.BBS holds no default colours.\r\n\r\n");
  EXPECT_EQ(bbsFile("KUSERS.BBS"), extras);

  screen_.clear();
  std::remove((bbs_.bbsDir() + "KCONFIG.BBS").c_str());
  resetColorsCommand("");
  EXPECT_EQ(screen_.text(), heading("Global Color Reset") + bbs_.bbsDir() + "KCONFIG.BBS not found.\r\n\r\n");
  EXPECT_EQ(bbsFile("KUSERS.BBS"), extras);
}

}  // namespace
}  // namespace kt
