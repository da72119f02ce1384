#pragma once
// The table SORT orders: one entry per user (64 bytes each in the memory
// check), the sort keys taken from the user record, and the record's place in
// USERS.BBS before the sort.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/user_files.h"
#include "users/sort_cleaning.h"

namespace kt {

// Memory the table needs per user.
inline constexpr std::uint64_t kSortEntrySize = 64;

// A name key compared as a byte string; its first eight bytes, read as one
// big-endian number, decide most comparisons at once. The text is a view (into
// the entry the key was made from).
struct NameKey {
  std::string_view text;
  std::uint64_t prefix = 0;

  NameKey() = default;
  explicit NameKey(std::string_view key);
  bool operator<(const NameKey& other) const {
    if (prefix != other.prefix) return prefix < other.prefix;
    // Equal first eight bytes: a key that ends within them is a prefix of the other.
    if (text.size() <= 8 || other.text.size() <= 8) return text.size() < other.text.size();
    return text < other.text;
  }
};

// One user in the table, held in the entry itself (no memory of its own
// elsewhere), so that the table is quick to fill.
class SortEntry {
 public:
  // The name's bytes are set by setName; those beyond its length are never read.
  SortEntry() {}

  std::int16_t security = 0;
  std::uint8_t age = 0;
  std::int16_t calls = 0;
  std::int16_t messages = 0;
  std::int32_t origin = 0;     // 0-based record number before the sort
  std::int16_t extraIndex = 0;  // the user's link into KUSERS.BBS

  // The name text as stored (at most 35 characters).
  std::string_view name() const { return {name_.data(), nameLength_}; }
  void setName(std::string_view name);
  // Upper-cased name up to the first blank / after the first blank; a name
  // without a blank is its own key in both. Valid while the entry stays put.
  NameKey firstNameKey() const { return NameKey(upperName().substr(0, firstNameEnd_)); }
  NameKey lastNameKey() const { return NameKey(upperName().substr(lastNameStart_)); }

 private:
  static constexpr std::size_t kNameWidth = 35;
  std::string_view upperName() const { return {upperName_.data(), nameLength_}; }

  std::array<char, kNameWidth> name_;
  std::array<char, kNameWidth> upperName_;
  std::uint8_t nameLength_ = 0;
  std::uint8_t firstNameEnd_ = 0;
  std::uint8_t lastNameStart_ = 0;
};

std::vector<SortEntry> loadSortTable(const CleanedUsers& users);

// Moves the sysop (name equal to sysopName, case included) to the top and the
// users of pinnedSecurity behind it, exactly as the BBS's own pinning pass
// swaps them. Returns how many entries are pinned; the sort leaves them be.
std::size_t pinUsers(std::vector<SortEntry>& table, const std::string& sysopName, std::int16_t pinnedSecurity);

}  // namespace kt
