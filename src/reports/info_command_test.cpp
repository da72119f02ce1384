/*
 * Runs INFO against a complete BBS written from builders and compares the whole screen. The
 * fixture holds the builders for users, system information, message figures and file areas; a test
 * changes them, has them written out and runs the command. Tests that need a damaged or missing
 * file must spoil it after the writing, because each writing puts the sound files back. The cases
 * cover the totals, fallbacks for missing data, sums past 16 bits, and the order in which faults
 * are found.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reports/report_commands.h"
#include "support/file_area_builders.h"
#include "support/message_builders.h"
#include "support/report_test_bbs.h"
#include "support/system_table_builders.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

const std::string kHeading = reportHeading("System Information");

// Each count is stored as 16 bits with the low byte first, at offsets 136 to 143 of the user
// record: 100 becomes 0x64, 0x00.
UserRecordBuilder withTransfers(UserRecordBuilder user, std::uint16_t uploads, std::uint16_t downloads,
                                std::uint16_t uploadKB, std::uint16_t downloadKB) {
  for (auto [offset, value] : {std::pair{136, uploads}, {138, downloads}, {140, uploadKB}, {142, downloadKB}}) {
    user.byte(offset, static_cast<std::uint8_t>(value & 0xFF));
    user.byte(offset + 1, static_cast<std::uint8_t>(value >> 8));
  }
  return user;
}

// The count is a single byte in the extra record, not in the user record itself.
ExtraUserRecordBuilder callsToday(std::uint8_t calls) { return ExtraUserRecordBuilder().byte(249, calls); }

struct InfoTest : ::testing::Test {
  // A sound BBS; the clock says 21 Dec 1993.
  InfoTest() {
    // Calls add up to 10 + 7 + 32767 + 1 = 32785. Calls today are 4 + 2 = 6, since the other two
    // users last called on another day.
    users.add(withTransfers(UserRecordBuilder("Ann Lee").timesCalled(10).lastCall("12-21-93", "15:30"), 2, 3, 65535, 100),
              callsToday(4));
    // A deleted user: the calls count, but the transfers and the user do not, so 50 uploads and 60
    // downloads stay out of the totals.
    users.add(withTransfers(UserRecordBuilder("John Smith").timesCalled(7).deleted().lastCall("12-21-93"), 50, 60, 70, 80),
              callsToday(2));
    // Same day and month but a year earlier, so the 9 calls are not today's. The upload KB bring
    // the sum to 65535 + 65535 = 131070, past 16 bits.
    users.add(withTransfers(UserRecordBuilder("Bob").timesCalled(32767).lastCall("12-21-92"), 0, 0, 65535, 0),
              callsToday(9));
    // The same name as the first user in other letter case. The last caller "ANN LEE" matches
    // both, and this later record supplies the date and time.
    users.add(UserRecordBuilder("ann lee").timesCalled(1).lastCall("12-20-93", "09:00"), callsToday(1));
    sysinfo.lastCaller = "ANN LEE";
    // Lowest and highest lie above 32767, so reading them as signed numbers would show.
    messages.lowest = 40000;
    messages.highest = 65535;
    messages.active = 1234;
    // The second directory is not created and the third is on a drive that is not there; both are
    // passed over without a message, and the areas behind them still count.
    areas = {{.areaName = "One", .areaPath = "C:\\FILES\\ONE"},
             {.areaName = "Gone", .areaPath = "C:\\FILES\\GONE"},
             {.areaName = "Other drive", .areaPath = "D:\\FILES"},
             {.areaName = "Two", .areaPath = "C:\\FILES\\TWO"}};
    // Three files count, 10 + 5 + 1000 = 1015 bytes. The hidden file and the subdirectory are
    // there to be left out.
    t.writeOnC("C:\\FILES\\ONE\\A.ZIP", std::string(10, 'a'));
    t.writeOnC("C:\\FILES\\ONE\\B.ZIP", std::string(5, 'b'));
    t.writeOnC("C:\\FILES\\TWO\\C.ZIP", std::string(1000, 'c'));
    t.writeOnC("C:\\FILES\\TWO\\.HIDDEN", "h");
    makeHostDirs(t.host("C:\\FILES\\TWO\\SUB") + "/");
  }
  // Writes every file anew from the builders, which also undoes damage done by an earlier case.
  void write() const {
    users.write(t.bbs.bbsDir());
    writeHostFile(t.bbs.bbsDir() + "SYSINFO.BBS", sysinfo.bytes());
    writeHostFile(t.bbs.msgBaseDir() + "MSGINFO.BBS", messages.bytes());
    writeHostFile(t.bbs.bbsDir() + "FLSEARCH.BBS", flsearchBytes(areas));
  }
  // Changes to the builders must be made before this call; a file altered by hand would be
  // overwritten by it.
  void run() {
    write();
    t.screen.clear();
    infoCommand("");
  }

  ReportTestBbs t;
  UserBaseBuilder users;
  SystemInfoBuilder sysinfo;
  MessageInfoBuilder messages;
  std::vector<FileAreaBuilder> areas;
};

TEST_F(InfoTest, ShowsTheTotalsTheLastCallerTheMessagesAndTheFilesOnline) {
  run();
  EXPECT_EQ(t.screen.text(), kHeading +
                                 "Total Calls:        32785\r\n"  // deleted users' calls too, past 16 bits
                                 "Calls Today:        6\r\n"      // deleted users' too; not last year's
                                 "Total Downloads:    3\r\n"
                                 "Downloads KB's:     100\r\n"
                                 "Total Uploads:      2\r\n"
                                 "Uploads KB's:       131,070\r\n"
                                 "Active Callers:     3\r\n"
                                 "Last Caller:        ANN LEE\r\n"
                                 "Date:               20-12-93\r\n"  // the later of two users of that name
                                 "Time:               09:00\r\n"
                                 "Active Messages:    1,234\r\n"
                                 "Lowest Message:     40,000\r\n"
                                 "Highest Message:    65,535\r\n"
                                 "Total Files Online: 3\r\n"
                                 "Files Size:         1,015\r\n"
                                 "\r\n");
}

TEST_F(InfoTest, ALastCallerWhoIsNoUserAndAShortMessageInfo) {
  sysinfo.lastCaller = "Guest";
  run();
  // Written after run() and followed by a direct call, because run() would restore the full
  // record. The bytes are not zero, so the zero figures below show that nothing was taken from the
  // short file.
  writeHostFile(t.bbs.msgBaseDir() + "MSGINFO.BBS", std::string(100, '\x01'));
  t.screen.clear();
  infoCommand("");
  EXPECT_EQ(t.screen.text(), kHeading + t.bbs.msgBaseDir() + "MSGINFO.BBS Incorrect Format.\r\nLength: 100\r\n\r\n" +
                                 "Total Calls:        32785\r\n"
                                 "Calls Today:        6\r\n"
                                 "Total Downloads:    3\r\n"
                                 "Downloads KB's:     100\r\n"
                                 "Total Uploads:      2\r\n"
                                 "Uploads KB's:       131,070\r\n"
                                 "Active Callers:     3\r\n"
                                 "Last Caller:        Guest\r\n"
                                 "Date:               \r\n"
                                 "Time:               \r\n"
                                 "Active Messages:    0\r\n"
                                 "Lowest Message:     0\r\n"
                                 "Highest Message:    0\r\n"
                                 "Total Files Online: 3\r\n"
                                 "Files Size:         1,015\r\n"
                                 "\r\n");
}

TEST_F(InfoTest, AnEmptyBaseAndNoFileAreas) {
  // No user records at all: the empty files pass the size checks, and the name from the system
  // information is still shown, without date or time.
  users = UserBaseBuilder();
  write();
  // Must follow write(), which creates the area table. Its message comes above the figures, and
  // the report goes on with no files.
  removeHostTree(t.bbs.bbsDir() + "FLSEARCH.BBS");
  infoCommand("");
  EXPECT_EQ(t.screen.text(), kHeading + "FLSEARCH.BBS not found.\r\n\r\n" +
                                 "Total Calls:        0\r\n"
                                 "Calls Today:        0\r\n"
                                 "Total Downloads:    0\r\n"
                                 "Downloads KB's:     0\r\n"
                                 "Total Uploads:      0\r\n"
                                 "Uploads KB's:       0\r\n"
                                 "Active Callers:     0\r\n"
                                 "Last Caller:        ANN LEE\r\n"
                                 "Date:               \r\n"
                                 "Time:               \r\n"
                                 "Active Messages:    1,234\r\n"
                                 "Lowest Message:     40,000\r\n"
                                 "Highest Message:    65,535\r\n"
                                 "Total Files Online: 0\r\n"
                                 "Files Size:         0\r\n"
                                 "\r\n");
}

TEST_F(InfoTest, ABaseOfManyReadsWithTotalsPastSixteenBits) {
  users = UserBaseBuilder();
  // 2000 users with 40 calls and 40 uploads each give 80000, more than 16 bits hold, from small
  // single values.
  for (int i = 0; i < 2000; ++i)
    users.add(withTransfers(UserRecordBuilder("User " + std::to_string(i)).timesCalled(40).lastCall("12-21-93"), 40, 0,
                            0, 0),
              callsToday(1));
  // The last record of the base, so the walk has to reach the end to find the date.
  sysinfo.lastCaller = "User 1999";
  run();
  EXPECT_EQ(t.screen.text(), kHeading +
                                 "Total Calls:        80000\r\n"
                                 "Calls Today:        2000\r\n"
                                 "Total Downloads:    0\r\n"
                                 "Downloads KB's:     0\r\n"
                                 "Total Uploads:      80000\r\n"
                                 "Uploads KB's:       0\r\n"
                                 "Active Callers:     2000\r\n"
                                 "Last Caller:        User 1999\r\n"
                                 "Date:               21-12-93\r\n"
                                 "Time:               12:00\r\n"
                                 "Active Messages:    1,234\r\n"
                                 "Lowest Message:     40,000\r\n"
                                 "Highest Message:    65,535\r\n"
                                 "Total Files Online: 3\r\n"
                                 "Files Size:         1,015\r\n"
                                 "\r\n");
}

TEST_F(InfoTest, TheFilesAreCheckedInOrderAndTheFirstFaultEndsTheReport) {
  const std::string bbs = t.bbs.bbsDir(), msgBase = t.bbs.msgBaseDir();
  // Each case names its fault for the failure text, makes it on a sound BBS, and gives the one
  // line expected below the heading.
  const struct {
    const char* fault;
    std::function<void()> make;
    std::string message;
  } cases[] = {
      {"no SYSINFO.BBS", [&] { removeHostTree(bbs + "SYSINFO.BBS"); }, bbs + "SYSINFO.BBS not found."},
      {"no USERS.BBS", [&] { removeHostTree(bbs + "USERS.BBS"); }, bbs + "USERS.BBS not found."},
      {"no KUSERS.BBS", [&] { removeHostTree(bbs + "KUSERS.BBS"); }, bbs + "KUSERS.BBS not found."},
      {"no MSGINFO.BBS", [&] { removeHostTree(msgBase + "MSGINFO.BBS"); }, msgBase + "MSGINFO.BBS not found."},
      {"missing files before wrong sizes",
       [&] {
         // Two faults at once: the system information file is a byte too long, yet the missing
         // message file is the one reported, because sizes are looked at after all files are
         // found.
         appendHostFile(bbs + "SYSINFO.BBS", "x");
         removeHostTree(msgBase + "MSGINFO.BBS");
       },
       msgBase + "MSGINFO.BBS not found."},
      {"SYSINFO.BBS of 169 bytes", [&] { appendHostFile(bbs + "SYSINFO.BBS", "x"); }, bbs + "SYSINFO.BBS Incorrect Format."},
      {"SYSINFO.BBS of 167 bytes", [&] { writeHostFile(bbs + "SYSINFO.BBS", std::string(167, '\0')); },
       bbs + "SYSINFO.BBS Incorrect Format."},
      {"USERS.BBS not whole records", [&] { appendHostFile(bbs + "USERS.BBS", "x"); }, bbs + "USERS.BBS Incorrect Format."},
      {"KUSERS.BBS not whole records", [&] { appendHostFile(bbs + "KUSERS.BBS", "x"); },
       bbs + "KUSERS.BBS Incorrect Format."},
  };
  // write() comes first in each round, so that a case starts from sound files and not from the
  // damage of the one before.
  for (const auto& c : cases) {
    write();
    c.make();
    t.screen.clear();
    infoCommand("");
    EXPECT_EQ(t.screen.text(), kHeading + c.message + "\r\n") << c.fault;
  }
}

TEST_F(InfoTest, AnExtraIndexOutsideKusersStopsTheWalk) {
  // The base has four extra records, 0 to 3, so 4 is the first index past the end; the negative
  // ones must be refused too. Two users come before the bad one, yet none of their totals appear.
  for (std::int16_t index : {-1, 4, -32768}) {
    users.pointExtraAt(2, index);
    run();
    EXPECT_EQ(t.screen.text(), kHeading + "Extra User Record Pointer Pointing Outside Of KUSERS.BBS\r\n") << index;
  }
  // The highest valid index, 3, lets the report through; the start of the figures is enough to
  // show that.
  users.pointExtraAt(2, 3);  // the last record is inside
  run();
  EXPECT_TRUE(t.screen.text().starts_with(kHeading + "Total Calls:")) << t.screen.text();
}

}  // namespace
}  // namespace kt
