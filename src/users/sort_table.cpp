/*
 * Turns the cleaned users into the table that SORT orders. loadSortTable() fills one entry per
 * user, with setName() splitting the name and storing its upper-case form once, and pinUsers()
 * then swaps the pinned users to the front and returns how many there are. NameKey packs the start
 * of a key into an integer for quick comparison.
 */
#include "users/sort_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "common/text.h"

namespace kt {

// "AL" becomes 0x414C000000000000. "AL" followed by a zero byte packs to the same number, so equal
// prefixes do not yet mean equal keys.
NameKey::NameKey(std::string_view key) : text(key) {
  // The first eight bytes (zeros after a shorter key), read as a big-endian
  // number: the first byte counts most.
  std::uint64_t first = 0;
  if (!text.empty()) std::memcpy(&first, text.data(), std::min<std::size_t>(text.size(), 8));
  prefix = std::endian::native == std::endian::little ? __builtin_bswap64(first) : first;
}

namespace {

// toUpperChar for every byte, looked up rather than worked out per character.
const std::array<char, 256> kUpperCase = [] {
  std::array<char, 256> upper{};
  for (std::size_t c = 0; c < upper.size(); ++c) upper[c] = toUpperChar(static_cast<char>(c));
  return upper;
}();

}  // namespace

// "Amy Brown" gives a first name end of 3 and a last name start of 4. Without a blank the end is
// the full length and the start is 0. Names longer than kNameWidth are cut.
void SortEntry::setName(std::string_view name) {
  nameLength_ = static_cast<std::uint8_t>(std::min(name.size(), kNameWidth));
  if (nameLength_ > 0) std::memcpy(name_.data(), name.data(), nameLength_);
  for (std::size_t i = 0; i < nameLength_; ++i) upperName_[i] = kUpperCase[static_cast<unsigned char>(name_[i])];
  const void* blank = nameLength_ > 0 ? std::memchr(name_.data(), ' ', nameLength_) : nullptr;
  firstNameEnd_ = blank ? static_cast<std::uint8_t>(static_cast<const char*>(blank) - name_.data()) : nameLength_;
  lastNameStart_ = blank ? static_cast<std::uint8_t>(firstNameEnd_ + 1) : 0;
}

std::vector<SortEntry> loadSortTable(const CleanedUsers& users) {
  std::vector<SortEntry> table(static_cast<std::size_t>(users.count()));
  for (std::size_t k = 0; k < table.size(); ++k) {
    const UserRecord user = users.read(static_cast<std::int64_t>(k));
    SortEntry& entry = table[k];
    entry.setName(user.nameChars());
    entry.security = user.security();
    entry.age = user.age();
    entry.calls = user.timesCalled();
    entry.messages = user.messagesPosted();
    entry.origin = static_cast<std::int32_t>(k);
    entry.extraIndex = user.extraIndex();
  }
  return table;
}

std::size_t pinUsers(std::vector<SortEntry>& table, const std::string& sysopName, std::int16_t pinnedSecurity) {
  // Positions are 1-based as in the pass this reproduces.
  auto at = [&](std::size_t position) -> SortEntry& { return table[position - 1]; };
  std::size_t p = 0;
  for (std::size_t m = 1; m <= table.size(); ++m) {
    if (at(m).name() == sysopName) {
      ++p;
      std::swap(at(m), at(1));
      // After the swap with place 1, place m holds the user who was at the top, who now goes to
      // the end of the pinned run.
      if (p > 1) std::swap(at(m), at(p));
    } else if (at(m).security == pinnedSecurity) {
      ++p;
      std::swap(at(m), at(p));
    }
  }
  return p;
}

}  // namespace kt
