/*
 * Checks carryAppendedUsers on byte strings built in memory, without any files. Each case gives
 * record counts before and after a rewrite, from which the file lengths are computed, and the
 * appended records with the links they should end up with. Expected bytes come from the same
 * builders as the input, so a comparison covers the whole record and not just its link.
 */
#include "users/appended_users.h"

#include <gtest/gtest.h>

#include "support/user_builders.h"

namespace kt {
namespace {

using fixture::ExtraUserRecordBuilder;
using fixture::LastReadRecordBuilder;
using fixture::UserRecordBuilder;

// Joins main records, each with the given link into the extended records; extras does the same in
// the other direction.
std::string users(std::initializer_list<std::pair<const char*, std::int16_t>> nameAndExtraIndex) {
  std::string bytes;
  for (const auto& [name, extraIndex] : nameAndExtraIndex)
    bytes.append(UserRecordBuilder(name).extraIndex(extraIndex).build().bytes());
  return bytes;
}

std::string extras(std::initializer_list<std::pair<const char*, std::int16_t>> nameAndUserIndex) {
  std::string bytes;
  for (const auto& [name, userIndex] : nameAndUserIndex)
    bytes.append(ExtraUserRecordBuilder().name(name).userIndex(userIndex).build().bytes());
  return bytes;
}

// File lengths are given in bytes, so the counts of the cases are multiplied by the record size.
std::uint64_t usersLength(int count) { return static_cast<std::uint64_t>(count) * UserRecord::kSize; }
std::uint64_t extrasLength(int count) { return static_cast<std::uint64_t>(count) * ExtraUserRecord::kSize; }
std::uint64_t lastReadsLength(int count) { return static_cast<std::uint64_t>(count) * LastReadRecord::kSize; }

TEST(AppendedUsers, NewCallersFollowTheNewEndsOfTheFiles) {
  const std::string lastRead(LastReadRecordBuilder().board(3, 9).build().bytes());
  const std::string nameIndex(NameIndexRecord().bytes());
  // In the first case 5 records shrink to 3, so link 5 becomes 3 and link 6 becomes 4. The sort
  // and recover cases have different counts for the two files, which would expose a link moved by
  // the counts of the wrong file. In the last case 2, 1 and -1 all lie below the old end of 5 and
  // stay.
  const struct {
    const char* what;
    int oldUsers, newUsers, oldExtras, newExtras;
    std::string appendedUsers, appendedExtras, expectedUsers, expectedExtras;
  } cases[] = {
      {"a pack removed two users", 5, 3, 5, 3, users({{"New", 5}, {"Newer", 6}}), extras({{"New", 5}, {"Newer", 6}}),
       users({{"New", 3}, {"Newer", 4}}), extras({{"New", 3}, {"Newer", 4}})},
      {"a sort kept every record where it counts", 5, 5, 7, 7, users({{"New", 7}}), extras({{"New", 5}}),
       users({{"New", 7}}), extras({{"New", 5}})},
      {"a recover dropped extended records no user pointed at", 4, 4, 6, 4, users({{"New", 6}}),
       extras({{"New", 4}}), users({{"New", 4}}), extras({{"New", 4}})},
      {"links into the records that were there stay", 5, 3, 5, 3, users({{"Odd", 2}, {"Broken", -1}}),
       extras({{"Odd", 1}}), users({{"Odd", 2}, {"Broken", -1}}), extras({{"Odd", 1}})},
  };
  for (const auto& c : cases) {
    // Only the first two length pairs affect the result; the last two files have no links to move
    // and must come back byte for byte.
    const std::vector<AppendedMeanwhile> files = {
        {usersLength(c.oldUsers), usersLength(c.newUsers), c.appendedUsers},
        {extrasLength(c.oldExtras), extrasLength(c.newExtras), c.appendedExtras},
        {lastReadsLength(c.oldUsers), lastReadsLength(c.newUsers), lastRead},
        {static_cast<std::uint64_t>(c.oldUsers) * 9, static_cast<std::uint64_t>(c.newUsers) * 9, nameIndex}};
    const std::vector<std::string> carried = carryAppendedUsers(files);
    ASSERT_EQ(carried.size(), 4u) << c.what;
    EXPECT_EQ(carried[0], c.expectedUsers) << c.what;
    EXPECT_EQ(carried[1], c.expectedExtras) << c.what;
    EXPECT_EQ(carried[2], lastRead) << c.what;
    EXPECT_EQ(carried[3], nameIndex) << c.what;
  }
}

// Also covers the call with three files, when no name index is written: the result then has three
// entries, empty ones included.
TEST(AppendedUsers, APartialRecordIsCompletedWithZerosAndFilesWithoutAppendsGetNothing) {
  const std::string user = users({{"Half", 3}});
  const std::vector<AppendedMeanwhile> files = {{usersLength(3), usersLength(2), user.substr(0, 100)},
                                                {extrasLength(3), extrasLength(2), ""},
                                                {lastReadsLength(3), lastReadsLength(2), ""}};
  const std::vector<std::string> carried = carryAppendedUsers(files);
  ASSERT_EQ(carried.size(), 3u);
  // The zeros that fill the record also give it a link of 0, which is below the old count of 3 and
  // so is not moved.
  EXPECT_EQ(carried[0], user.substr(0, 100) + std::string(UserRecord::kSize - 100, '\0'));
  EXPECT_EQ(carried[1], "");
  EXPECT_EQ(carried[2], "");
}

}  // namespace
}  // namespace kt
