/*
 * Runs the commands that list and clear lost-carrier counts on a USERS.BBS built from records, and
 * compares the screen text and the file's bytes with the expected ones. report() and reset() empty
 * the screen before calling their command, so the text they return belongs to one run. The last
 * test lets one changing file operation after another fail and checks what each failure leaves
 * behind.
 */
#include <gtest/gtest.h>

#include "support/system_test_bbs.h"
#include "support/user_builders.h"
#include "system/system_commands.h"

namespace kt {
namespace {

using fixture::SystemTestBbs;
using fixture::UserRecordBuilder;

UserRecordBuilder withCount(const std::string& name, std::int16_t count) { return UserRecordBuilder(name).lostCarriers(count); }

class CarrierCountsTest : public ::testing::Test {
 protected:
  // The tail goes behind the whole records as raw bytes, which lets a test end the file in the
  // middle of a record.
  void writeUsers(const std::vector<UserRecordBuilder>& users, const std::string& tail = "") {
    std::vector<UserRecord> records;
    for (const auto& u : users) records.push_back(u.build());
    fixture::writeHostFile(usersPath(), fixture::recordFileBytes(records) + tail);
  }
  std::string usersPath() const { return bbs_.bbs.bbsDir() + "USERS.BBS"; }
  std::string users() const { return fixture::readHostFile(usersPath()); }
  std::string report(const std::string& arguments) {
    bbs_.screen.clear();
    carrierReportCommand(arguments);
    return bbs_.screen.text();
  }
  std::string reset(const std::string& arguments) {
    bbs_.screen.clear();
    carrierResetCommand(arguments);
    return bbs_.screen.text();
  }
  // Place and count are passed with their leading space, as in " 1" and " 7", because the report
  // pads numbers that way.
  static std::string line(const std::string& place, const std::string& name, const std::string& count) {
    return place + " " + name + std::string(36 - name.size(), ' ') + count + "\r\n";
  }

  SystemTestBbs bbs_;
};

TEST_F(CarrierCountsTest, TheReportListsTheHighestCountsFirstEqualOnesInFileOrder) {
  // Ann and Di share the count 5 and must stay in this order; Bob's 0 and Ed's -3 keep them off
  // the list.
  writeUsers({withCount("Ann", 5), withCount("Bob", 0), withCount("Cy", 7), withCount("Di", 5), withCount("Ed", -3)});
  const std::string heading = SystemTestBbs::heading("Lost Carrier Report");
  // The five users make the default places two characters wide. "10" widens them to three without
  // adding rows, "1.4" rounds to 1, and "0" lists as much as no number does.
  const struct {
    const char* arguments;
    std::string lines;
  } cases[] = {
      {"3", line(" 1", "Cy", " 7") + line(" 2", "Ann", " 5") + line(" 3", "Di", " 5")},
      {"2", line(" 1", "Cy", " 7") + line(" 2", "Ann", " 5")},
      // No number: every user with a count (the places as wide as the user count).
      {"", line(" 1", "Cy", " 7") + line(" 2", "Ann", " 5") + line(" 3", "Di", " 5")},
      {"10", line("  1", "Cy", " 7") + line("  2", "Ann", " 5") + line("  3", "Di", " 5")},
      {"1.4", line(" 1", "Cy", " 7")},
      {"0", line(" 1", "Cy", " 7") + line(" 2", "Ann", " 5") + line(" 3", "Di", " 5")},
  };
  for (const auto& c : cases) EXPECT_EQ(report(c.arguments), heading + c.lines + "\r\n") << c.arguments;
  EXPECT_EQ(report("?"), SystemTestBbs::helpText("carrierreport"));
}

TEST_F(CarrierCountsTest, TheReportOfAnEmptyOrMissingBaseIsEmpty) {
  // This test has written no USERS.BBS yet. The result is the same as for a base without any count
  // to list: the heading and one bare line end.
  EXPECT_EQ(report(""), SystemTestBbs::heading("Lost Carrier Report") + "\r\n");
  writeUsers({withCount("Ann", 0)});
  EXPECT_EQ(report(""), SystemTestBbs::heading("Lost Carrier Report") + "\r\n");
}

TEST_F(CarrierCountsTest, ResetClearsOnlyTheCountsOfTheNamedUsersOrOfAll) {
  // The two spellings of one name show that case is ignored. The second already has the count 0,
  // so it is reported like the others although nothing in its record changes.
  const std::vector<UserRecordBuilder> base = {withCount("Ann Lee", 5).city("Springfield"), withCount("Bob", 2),
                                               withCount("ann lee", 0), withCount("Cy", 300)};
  // 100 bytes are fewer than the 158 of a record, so they must be neither counted as a user nor
  // altered.
  const std::string cut(100, 'x');  // a cut-off last record stays as it is
  const std::string heading = SystemTestBbs::heading("Lost Carrier Reset");
  const auto padded = [](const std::string& name) { return name + std::string(36 - name.size(), ' ') + " 0\r\n"; };
  const struct {
    const char* arguments;
    std::string screen;
    std::vector<UserRecordBuilder> after;
  } cases[] = {
      {"ANN LEE", padded("Ann Lee") + padded("ann lee"),
       {withCount("Ann Lee", 0).city("Springfield"), withCount("Bob", 2), withCount("ann lee", 0), withCount("Cy", 300)}},
      {"ALL", padded("Ann Lee") + padded("Bob") + padded("ann lee") + padded("Cy"),
       {withCount("Ann Lee", 0).city("Springfield"), withCount("Bob", 0), withCount("ann lee", 0), withCount("Cy", 0)}},
      {"NOBODY", "", base},
  };
  // The users are written afresh for each case, and the whole file is compared, so a change to a
  // city, to another user or to the tail would show too.
  for (const auto& c : cases) {
    writeUsers(base, cut);
    EXPECT_EQ(reset(c.arguments), heading + c.screen) << c.arguments;
    std::vector<UserRecord> records;
    for (const auto& u : c.after) records.push_back(u.build());
    EXPECT_EQ(users(), fixture::recordFileBytes(records) + cut) << c.arguments;
  }
  writeUsers(base);
  // A question mark anywhere asks for help, even behind a name, and no argument does as well; the
  // counts must then stay as they were.
  for (const char* arguments : {"", "?", "ANN ?"}) {
    EXPECT_EQ(reset(arguments), SystemTestBbs::helpText("carrierreset")) << arguments;
  }
  std::vector<UserRecord> records;
  for (const auto& u : base) records.push_back(u.build());
  EXPECT_EQ(users(), fixture::recordFileBytes(records));
}

TEST_F(CarrierCountsTest, AFailedResetLeavesEveryRecordWholeAndTheNextRunFinishesIt) {
  const std::vector<UserRecordBuilder> base = {withCount("Ann", 5), withCount("Bob", 2)};
  std::vector<UserRecord> cleared;
  for (const char* name : {"Ann", "Bob"}) cleared.push_back(withCount(name, 0).build());
  // Run n lets the nth changing file operation fail. The loop ends with the first run that meets
  // no failure, when n has passed the last such operation, so it needs no fixed count of them.
  for (int n = 1;; ++n) {
    writeUsers(base);
    bbs_.fake.failAt(fault_op::kMutating, n);
    bool failed = false;
    try {
      reset("ALL");
    } catch (const DosError&) {
      failed = true;
    }
    // The fault is lifted before the file is read and the command repeated, or it could strike
    // there as well.
    bbs_.fake.reset();
    const std::string after = users();
    ASSERT_EQ(after.size(), 2 * 158u) << n;
    for (std::size_t i = 0; i < 2; ++i) {
      std::string record = after.substr(i * 158, 158);
      // Bytes 150 and 151 hold the count. Setting them to 0 accepts a count that is old, cleared
      // or half written, while the other 156 bytes must match exactly.
      record[150] = record[151] = 0;
      EXPECT_EQ(record, std::string(cleared[i].bytes())) << n;
    }
    // The second run starts from whatever the failed one left: records already at 0 are passed
    // over and the rest are cleared.
    reset("ALL");
    EXPECT_EQ(users(), fixture::recordFileBytes(cleared)) << n;
    if (!failed) break;
  }
}

}  // namespace
}  // namespace kt
