#include "reports/user_base_walk.h"

#include <gtest/gtest.h>

#include <numeric>

#include "support/report_test_bbs.h"
#include "support/user_builders.h"

namespace kt {
namespace {

using namespace fixture;

struct Visit {
  std::string name;
  std::string alias;
};

std::vector<Visit> walk(ExtraRecords extras) {
  std::vector<Visit> visits;
  walkUserBase(extras, [&](const UserRecord& user, const ExtraUserRecord& extra) {
    visits.push_back({user.name(), extra.alias()});
  });
  return visits;
}

TEST(UserBaseWalk, EveryUserInFileOrderWithItsExtendedRecordAcrossManyReads) {
  ReportTestBbs t;
  UserBaseBuilder users;
  const int count = 2000;  // more than two reads of USERS.BBS
  std::vector<int> reversed(count);
  std::iota(reversed.rbegin(), reversed.rend(), 0);
  for (int i = 0; i < count; ++i)
    users.add(UserRecordBuilder("User " + std::to_string(i)), ExtraUserRecordBuilder().alias("Alias " + std::to_string(i)));
  users.extraOrder(reversed);  // sound links, the extended records in the other order
  users.pointExtraAt(1500, -1).pointExtraAt(1501, static_cast<std::int16_t>(count));
  users.write(t.bbs.bbsDir());
  const std::vector<Visit> visits = walk(ExtraRecords::kRead);
  ASSERT_EQ(visits.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(visits[i].name, "User " + std::to_string(i));
    EXPECT_EQ(visits[i].alias, i == 1500 || i == 1501 ? "" : "Alias " + std::to_string(i)) << i;
  }
  for (const Visit& visit : walk(ExtraRecords::kSkip)) EXPECT_EQ(visit.alias, "");
}

TEST(UserBaseWalk, ThePartialLastRecordsOfBothFiles) {
  ReportTestBbs t;
  UserBaseBuilder users;
  users.add(UserRecordBuilder("Ann"), ExtraUserRecordBuilder().alias("First"));
  users.add(UserRecordBuilder("Bob"), ExtraUserRecordBuilder().alias("Second"));
  users.truncate(UserFile::kUsers, 158 + 78).truncate(UserFile::kExtras, 684 + 190);
  users.write(t.bbs.bbsDir());
  // 78 bytes are less than half a user record: one user.
  std::vector<Visit> visits = walk(ExtraRecords::kRead);
  ASSERT_EQ(visits.size(), 1u);
  // 79 bytes make a second user, completed with zeros (its extraIndex 0).
  users.truncate(UserFile::kUsers, 158 + 79);
  users.write(t.bbs.bbsDir());
  visits = walk(ExtraRecords::kRead);
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1].name, "Bob");
  EXPECT_EQ(visits[1].alias, "First");
  // The second extended record, cut inside its alias, still counts (more
  // than half a record) and reads the bytes that are there, then zeros.
  users = UserBaseBuilder();
  users.add(UserRecordBuilder("Ann"), ExtraUserRecordBuilder().alias("First"));
  users.add(UserRecordBuilder("Bob"), ExtraUserRecordBuilder().alias("Second"));
  users.truncate(UserFile::kExtras, 684 + 342);
  users.write(t.bbs.bbsDir());
  visits = walk(ExtraRecords::kRead);
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1].alias, "Second");
  users.truncate(UserFile::kExtras, 684 + 341);
  users.write(t.bbs.bbsDir());
  EXPECT_EQ(walk(ExtraRecords::kRead)[1].alias, "");
}

}  // namespace
}  // namespace kt
