/*
 * Checks the sort passes against a plain bubble sort that compares the keys directly.
 * randomTable() makes tables rich in ties, both sorts get the same table and letters, and
 * originsOf() reduces the results to old record numbers. One test goes through applySortMode,
 * which moves the entries, and another through a single SortPasses over a table that stays put.
 */
#include "users/sort_modes.h"

#include <gtest/gtest.h>

#include <random>

#include "support/user_builders.h"

namespace kt {
namespace {

// The bubble passes the mode letters have always made, as the reference.
void bubbleSort(std::vector<SortEntry>& table, std::size_t p, char letter) {
  // Only a strict difference counts as out of order, so neighbours with equal keys are not swapped
  // and the passes are stable. Names are compared by their whole text, without the eight-byte
  // ranks under test.
  auto outOfOrder = [&](const SortEntry& a, const SortEntry& b) {
    switch (letter) {
      case 'F': return a.firstNameKey().text > b.firstNameKey().text;
      case 'L': return a.lastNameKey().text > b.lastNameKey().text;
      case 'G': return b.age < a.age;
      case 'E': return a.age < b.age;
      case 'A': return b.security < a.security;
      case 'D': return a.security < b.security;
      case 'T': return b.calls < a.calls;
      case 'I': return a.calls < b.calls;
      case 'S': return b.messages < a.messages;
      case 'M': return a.messages < b.messages;
    }
    return false;
  };
  const std::size_t n = table.size();
  // For an empty table n - 1 would wrap around to a huge index.
  if (n < 2) return;
  // Since p + 1 is at least 1, i ends at 0 at the lowest and cannot wrap. The lowest pair compared
  // is p and p + 1, so the pinned entries stay put, and with p equal to n the loop does not run.
  for (std::size_t i = n - 1; i >= p + 1; --i)
    for (std::size_t a = p + 1; a <= i; ++a)
      if (outOfOrder(table[a - 1], table[a])) std::swap(table[a - 1], table[a]);
}

// ALEXANDR, ALEXANDRA and ALEXANDRINA agree in their first eight bytes: the first gets tie rank 8,
// the other two get 9 and must be ordered by their whole text. "AL" with a zero byte behind it has
// the same prefix as a plain "AL" and differs only in tie rank, 3 against 2.
std::vector<SortEntry> randomTable(std::mt19937& random, std::size_t n) {
  const std::string firsts[] = {"ANN", "Bob", "al", "\x8E" "VA", std::string("AL\0", 3), "ALEXANDRA", "ALEXANDRINA",
                                "ALEXANDR"};
  const std::string lasts[] = {"SMITH", "LEE", "SMITH JR", "", std::string("WILLIAMS\0", 9), "WILLIAMSON", "WILLIAMS",
                               "WILLIAMSONS"};
  std::vector<UserRecord> users;
  for (std::size_t i = 0; i < n; ++i) {
    std::string name = firsts[random() % 8];
    std::string last = lasts[random() % 8];
    if (!last.empty()) name += " " + last;
    // Small ranges produce many ties. Ages of 200 to 202 and negative levels and call counts show
    // whether the ranks keep the numeric order beyond 127 and below zero.
    users.push_back(fixture::UserRecordBuilder(name)
                        .security(static_cast<std::int16_t>(static_cast<int>(random() % 5) - 2))
                        .age(static_cast<std::uint8_t>(random() % 3 == 0 ? 200 + random() % 3 : random() % 3))
                        .timesCalled(static_cast<std::int16_t>(random() % 4 == 0 ? -5 : random() % 3))
                        .messagesPosted(static_cast<std::int16_t>(random() % 3))
                        .build());
  }
  const std::string bytes = fixture::recordFileBytes(users);
  return loadSortTable(CleanedUsers(bytes));
}

// Record numbers are unique, so comparing them also reveals entries with equal keys that have
// changed places.
std::vector<std::int32_t> originsOf(const std::vector<SortEntry>& table) {
  std::vector<std::int32_t> origins;
  for (const SortEntry& e : table) origins.push_back(e.origin);
  return origins;
}

TEST(SortModes, LettersAndTheirLines) {
  const struct {
    char letter;
    const char* line;
  } cases[] = {
      {'F', "Sort Mode: First Name"},
      {'l', "Sort Mode: Last Name"},
      {'G', "Sort Mode: Ascending Age"},
      {'E', "Sort Mode: Descending Age"},
      {'a', "Sort Mode: Ascending Security"},
      {'D', "Sort Mode: Descending Security"},
      {'T', "Sort Mode: Ascending Times Called"},
      {'I', "Sort Mode: Descending Times Called"},
      {'S', "Sort Mode: Ascending Messages Posted"},
      {'m', "Sort Mode: Descending Messages Posted"},
  };
  for (const auto& c : cases) {
    const SortMode* mode = sortModeFor(c.letter);
    ASSERT_NE(mode, nullptr) << c.letter;
    EXPECT_STREQ(mode->line, c.line);
  }
  for (char other : {'X', 'Y', 'Z', ' ', '1', '?', 'B', 'C'}) EXPECT_EQ(sortModeFor(other), nullptr) << other;
}

TEST(SortModes, GiveExactlyTheOrderOfTheBubblePasses) {
  std::mt19937 random(1993);
  for (const char* modes : {"F", "L", "G", "E", "A", "D", "T", "I", "S", "M", "FL", "LF", "DA", "AD", "GEGT",
                            "FLADGETIMS", "MSITEGDALF"}) {
    for (std::size_t n : {0, 1, 2, 7, 40, 300}) {
      for (std::size_t pinned : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        if (pinned > n) continue;
        std::vector<SortEntry> table = randomTable(random, n);
        std::vector<SortEntry> reference = table;
        for (const char* m = modes; *m; ++m) {
          applySortMode(table, pinned, *sortModeFor(*m));
          bubbleSort(reference, pinned, *m);
        }
        EXPECT_EQ(originsOf(table), originsOf(reference)) << modes << " n=" << n << " pinned=" << pinned;
      }
    }
  }
}

// One SortPasses for all letters, as SORT uses it: the table stays put and
// only the order of its positions changes from letter to letter.
TEST(SortModes, PassesOverAnUnmovedTableGiveTheOrderOfTheBubblePasses) {
  std::mt19937 random(2024);
  // "GEGT" returns to the age after a descending pass, so the ranks kept from the first G must
  // still be good, and "FFLL" repeats each letter. For "XYZ" no pass is applied and the bubble
  // sort finds nothing out of order.
  for (const char* modes : {"FLD", "LF", "DA", "GEGT", "FLADGETIMS", "MSITEGDALF", "FFLL", "XYZ"}) {
    for (std::size_t n : {0, 1, 5, 300}) {
      for (std::size_t pinned : {std::size_t{0}, std::size_t{2}}) {
        if (pinned > n) continue;
        const std::vector<SortEntry> table = randomTable(random, n);
        std::vector<SortEntry> reference = table;
        SortPasses passes(table, pinned);
        for (const char* m = modes; *m; ++m) {
          if (const SortMode* mode = sortModeFor(*m)) passes.apply(*mode);
          bubbleSort(reference, pinned, *m);
        }
        std::vector<std::int32_t> sorted;
        for (std::uint32_t position : passes.order()) sorted.push_back(table[position].origin);
        EXPECT_EQ(sorted, originsOf(reference)) << modes << " n=" << n << " pinned=" << pinned;
      }
    }
  }
}

TEST(SortModes, FirstAndLastNameGiveLastNameThenFirstName) {
  std::vector<UserRecord> users;
  for (const char* name : {"Zed Brown", "Amy Smith", "Bob Brown", "Amy Brown", "Cher"})
    users.push_back(fixture::UserRecordBuilder(name).build());
  const std::string bytes = fixture::recordFileBytes(users);
  std::vector<SortEntry> table = loadSortTable(CleanedUsers(bytes));
  // This pass gives Amy Smith, Amy Brown, Bob Brown, Cher, Zed Brown. The next one brings the
  // Browns together in that order; Cher has no blank, so the whole name serves as the last name
  // and falls between Brown and Smith.
  applySortMode(table, 0, *sortModeFor('F'));
  applySortMode(table, 0, *sortModeFor('L'));
  std::string order;
  for (const SortEntry& e : table) order += std::string(e.name()) + ";";
  EXPECT_EQ(order, "Amy Brown;Bob Brown;Zed Brown;Cher;Amy Smith;");
}

}  // namespace
}  // namespace kt
