/*
 * Builds user records in memory, lays them out as record file bytes and loads the sort table from
 * them. The checks cover the two upper-cased keys of a name, the byte order of keys, and the swaps
 * that pin the sysop and one security level on top. Key texts are views into the table, so a table
 * must stay in place while its keys are read.
 */
#include "users/sort_table.h"

#include <gtest/gtest.h>

#include "support/user_builders.h"

namespace kt {
namespace {

using fixture::UserRecordBuilder;

// The entries hold their names themselves, so the returned table may outlive `bytes` and the
// temporary CleanedUsers.
std::vector<SortEntry> tableOf(std::initializer_list<std::pair<const char*, std::int16_t>> users) {
  std::vector<UserRecord> records;
  for (const auto& [name, security] : users) records.push_back(UserRecordBuilder(name).security(security).build());
  const std::string bytes = fixture::recordFileBytes(records);
  return loadSortTable(CleanedUsers(bytes));
}

std::string namesOf(const std::vector<SortEntry>& table) {
  std::string names;
  for (const SortEntry& e : table) names += (names.empty() ? "" : ",") + std::string(e.name());
  return names;
}

TEST(SortTable, EntriesCarryKeysAndOrigin) {
  std::vector<UserRecord> records = {
      UserRecordBuilder("john q public").security(-3).age(200).timesCalled(7).messagesPosted(-1).build(),
      UserRecordBuilder("Cher").build()};
  const std::string bytes = fixture::recordFileBytes(records);
  std::vector<SortEntry> table = loadSortTable(CleanedUsers(bytes));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].firstNameKey().text, "JOHN");
  EXPECT_EQ(table[0].lastNameKey().text, "Q PUBLIC");
  EXPECT_EQ(table[0].security, -3);
  // 200 does not fit a signed byte: the age must be read as unsigned, while level and message
  // count keep their sign.
  EXPECT_EQ(table[0].age, 200);
  EXPECT_EQ(table[0].calls, 7);
  EXPECT_EQ(table[0].messages, -1);
  EXPECT_EQ(table[1].firstNameKey().text, "CHER");
  EXPECT_EQ(table[1].lastNameKey().text, "CHER");
  EXPECT_EQ(table[1].origin, 1);
}

TEST(SortTable, NameKeysSplitAtTheFirstBlank) {
  const struct {
    const char* name;
    const char* first;
    const char* last;
  } cases[] = {
      {"Amy Lee", "AMY", "LEE"},       {"mary ann o'neil", "MARY", "ANN O'NEIL"}, {" Lead", "", "LEAD"},
      {"Trail ", "TRAIL", ""},         {"Cher", "CHER", "CHER"},                  {"", "", ""},
      {"abcdefghijklmnopqrstuvwxyz 12345678", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "12345678"},
  };
  // For "mary ann o'neil" the first blank is at index 4, so one key is bytes 0 to 3 and the other
  // starts at 5, later blanks included. The alphabet case is 26 + 1 + 8 = 35 characters, the full
  // width of a stored name.
  for (const auto& c : cases) {
    std::vector<SortEntry> table = tableOf({{c.name, 0}});
    EXPECT_EQ(table[0].name(), c.name);
    EXPECT_EQ(table[0].firstNameKey().text, c.first) << c.name;
    EXPECT_EQ(table[0].lastNameKey().text, c.last) << c.name;
  }
}

TEST(SortTable, NameKeysCompareAsByteStrings) {
  // Listed in ascending order of unsigned bytes, so i < j is the expected answer for each pair,
  // and a key is not less than itself. "ABCDEFGH" and "ABCDEFGHA" share their first eight bytes
  // and are decided by length; "ABCDEFGHA" and "ABCDEFGHB" need the full text comparison.
  std::vector<std::string> texts = {"", "A", "AB", std::string("AB\0", 3), "ABCDEFGH", "ABCDEFGHA", "ABCDEFGHB",
                                    "ABCDEFGI", "B", "\x7F", "\x80", "\xFF"};
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = 0; j < texts.size(); ++j)
      EXPECT_EQ(NameKey(texts[i]) < NameKey(texts[j]), i < j) << i << " " << j;
}

TEST(SortTable, PinsTheSysopFirstAndThePinnedLevelBehind) {
  const struct {
    std::vector<SortEntry> table;
    std::size_t pinned;
    const char* order;
  } cases[] = {
      {tableOf({{"A", 1}, {"B", 5}, {"Sysop", 9}, {"C", 5}}), 3, "Sysop,B,C,A"},
      // A pinned user found before the sysop moves behind the pinned users found so far.
      {tableOf({{"P1", 5}, {"P2", 5}, {"Sysop", 9}, {"X", 1}}), 3, "Sysop,P2,P1,X"},
      {tableOf({{"P1", 5}, {"X", 1}, {"Sysop", 9}, {"P2", 5}}), 3, "Sysop,P1,P2,X"},
      {tableOf({{"X", 1}, {"Y", 2}}), 0, "X,Y"},
      {tableOf({{"sysop", 5}, {"X", 1}}), 1, "sysop,X"},  // case counts: only the level pins it
      // The name occurring twice: the last one found ends up first.
      {tableOf({{"Sysop", 1}, {"X", 1}, {"Sysop", 2}}), 2, "Sysop,Sysop,X"},
  };
  // Copied, because pinUsers reorders the table it is given and the cases are const.
  for (auto c : cases) {
    std::size_t pinned = pinUsers(c.table, "Sysop", 5);
    EXPECT_EQ(pinned, c.pinned) << c.order;
    EXPECT_EQ(namesOf(c.table), c.order);
  }
  // Both entries print as "Sysop", so the order string cannot tell them apart; the level can.
  std::vector<SortEntry> twice = tableOf({{"Sysop", 1}, {"X", 1}, {"Sysop", 2}});
  pinUsers(twice, "Sysop", 5);
  EXPECT_EQ(twice[0].security, 2);
}

}  // namespace
}  // namespace kt
