#pragma once
// The table SORT orders: one entry per user (64 bytes each in the memory
// check), the sort keys taken from the user record, and the record's place in
// USERS.BBS before the sort.
#include <cstdint>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"

namespace kt {

// Memory the table needs per user.
inline constexpr std::uint64_t kSortEntrySize = 64;

// A name key compared as a byte string; its first eight bytes, read as one
// big-endian number, decide most comparisons at once.
struct NameKey {
  std::string text;
  std::uint64_t prefix = 0;

  NameKey() = default;
  explicit NameKey(std::string key);
  bool operator<(const NameKey& other) const {
    if (prefix != other.prefix) return prefix < other.prefix;
    // Equal first eight bytes: a key that ends within them is a prefix of the other.
    if (text.size() <= 8 || other.text.size() <= 8) return text.size() < other.text.size();
    return text < other.text;
  }
  bool operator==(const std::string& other) const { return text == other; }
};

struct SortEntry {
  std::string name;
  NameKey firstNameKey;  // upper-cased name up to the first blank
  NameKey lastNameKey;   // upper-cased name after the first blank
  std::int16_t security = 0;
  std::uint8_t age = 0;
  std::int16_t calls = 0;
  std::int16_t messages = 0;
  std::int32_t origin = 0;  // 0-based record number before the sort
};

std::vector<SortEntry> loadSortTable(const std::vector<UserRecord>& users);

// Moves the sysop (name equal to sysopName, case included) to the top and the
// users of pinnedSecurity behind it, exactly as the BBS's own pinning pass
// swaps them. Returns how many entries are pinned; the sort leaves them be.
std::size_t pinUsers(std::vector<SortEntry>& table, const std::string& sysopName, std::int16_t pinnedSecurity);

}  // namespace kt
