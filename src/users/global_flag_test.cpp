/*
 * Runs gfrCommand and gfsCommand on three users and compares the screen and USERS.BBS with what is
 * expected. For accepted arguments the expected file comes from the fixture's records with one
 * flag changed by the test itself; for refused ones it is the file as it stood before. The base is
 * written anew for each accepted row, so those rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include "users/user_command_test_support.h"
#include "users/user_commands.h"

namespace kt {
namespace {

using fixture::UserBaseBuilder;
using fixture::UserRecordBuilder;

class GlobalFlagTest : public UserCommandTest {
 protected:
  void SetUp() override {
    UserCommandTest::SetUp();
    base_.add(UserRecordBuilder("Ann Lee").security(20).byte(120, 0x01).byte(146, 0x99))
        .add(UserRecordBuilder("Bob Gray").security(10).byte(122, 0xFF))
        .add(UserRecordBuilder("Cy Young").security(20).deleted().byte(123, 0x80));
    writeBase(base_);
  }
  UserBaseBuilder base_;
};

// The lower-case "all d8" is echoed in upper case. Nobody has level 99, so that row prints its
// line and leaves the file as it was.
TEST_F(GlobalFlagTest, ChangesOneFlagOfTheSelectedUsers) {
  const struct {
    void (*command)(const std::string&);
    const char* heading;
    const char* arguments;
    const char* shown;
    unsigned selected;
    int set;
    int flag;
    bool on;
  } cases[] = {
      {gfsCommand, "Global Flag Set", "20 C5", "Security: 20 Flag: C5\r\n", 0b101, 2, 5, true},
      {gfrCommand, "Global Flag Reset", "all d8", "Security: ALL Flag: D8\r\n", 0b111, 3, 8, false},
      {gfsCommand, "Global Flag Set", "ALL A1", "Security: ALL Flag: A1\r\n", 0b111, 0, 1, true},
      {gfrCommand, "Global Flag Reset", "10 C3", "Security: 10 Flag: C3\r\n", 0b010, 2, 3, false},
      {gfsCommand, "Global Flag Set", "99 B2", "Security: 99 Flag: B2\r\n", 0b000, 1, 2, true},
  };
  for (const auto& c : cases) {
    writeBase(base_);
    screen_.clear();
    c.command(c.arguments);
    EXPECT_EQ(screen_.text(), heading(c.heading) + c.shown) << c.arguments;
    std::vector<UserRecord> users = base_.userRecords();
    for (std::size_t i = 0; i < users.size(); ++i) {
      // 0b101 stands for users 0 and 2, Ann and Cy at level 20; Cy is marked deleted and is
      // changed all the same.
      if (!((c.selected >> i) & 1)) continue;
      std::uint8_t mask = static_cast<std::uint8_t>(1u << (c.flag - 1));
      std::uint8_t bits = users[i].flags(c.set);
      users[i].setFlags(c.set, static_cast<std::uint8_t>(c.on ? bits | mask : bits & ~mask));
    }
    EXPECT_EQ(bbsFile("USERS.BBS"), recordBytes(users)) << c.arguments;
  }
}

// A missing flag or an unusable level goes straight to the help, while a bad flag first gets the
// refusal line, closed by two line ends for GFS and one for GFR.
TEST_F(GlobalFlagTest, RefusesMissingOrInvalidFlagsAndChangesNothing) {
  const std::string gfs = heading("Global Flag Set");
  const std::string gfr = heading("Global Flag Reset");
  const struct {
    void (*command)(const std::string&);
    const char* arguments;
    std::string shown;
  } cases[] = {
      {gfsCommand, "", gfs + help("gfs")},
      {gfrCommand, "20", gfr + help("gfr")},
      {gfrCommand, "LEVEL A1", gfr + help("gfr")},
      {gfsCommand, "20 E1", gfs + "Invalid Flag Number \r\n\r\n" + help("gfs")},
      {gfsCommand, "20 A9", gfs + "Invalid Flag Number \r\n\r\n" + help("gfs")},
      {gfsCommand, "20 A0", gfs + "Invalid Flag Number \r\n\r\n" + help("gfs")},
      {gfrCommand, "20 @1", gfr + "Invalid Flag Number \r\n" + help("gfr")},
      {gfrCommand, "20 C", gfr + "Invalid Flag Number \r\n" + help("gfr")},
  };
  const std::string users = bbsFile("USERS.BBS");
  for (const auto& c : cases) {
    screen_.clear();
    c.command(c.arguments);
    EXPECT_EQ(screen_.text(), c.shown) << c.arguments;
    EXPECT_EQ(bbsFile("USERS.BBS"), users) << c.arguments;
  }
}

}  // namespace
}  // namespace kt
