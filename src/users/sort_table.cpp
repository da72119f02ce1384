#include "users/sort_table.h"

#include <utility>

#include "common/text.h"

namespace kt {

NameKey::NameKey(std::string key) : text(std::move(key)) {
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
}

std::vector<SortEntry> loadSortTable(const std::vector<UserRecord>& users) {
  std::vector<SortEntry> table;
  table.reserve(users.size());
  for (std::size_t k = 0; k < users.size(); ++k) {
    const UserRecord& user = users[k];
    SortEntry entry;
    entry.name = user.name();
    std::string upper = toUpper(entry.name);
    std::size_t blank = upper.find(' ');
    entry.firstNameKey = NameKey(blank == std::string::npos ? upper : upper.substr(0, blank));
    entry.lastNameKey = NameKey(blank == std::string::npos ? upper : upper.substr(blank + 1));
    entry.security = user.security();
    entry.age = user.age();
    entry.calls = user.timesCalled();
    entry.messages = user.messagesPosted();
    entry.origin = static_cast<std::int32_t>(k);
    table.push_back(std::move(entry));
  }
  return table;
}

std::size_t pinUsers(std::vector<SortEntry>& table, const std::string& sysopName, std::int16_t pinnedSecurity) {
  // Positions are 1-based as in the pass this reproduces.
  auto at = [&](std::size_t position) -> SortEntry& { return table[position - 1]; };
  std::size_t p = 0;
  for (std::size_t m = 1; m <= table.size(); ++m) {
    if (at(m).name == sysopName) {
      ++p;
      std::swap(at(m), at(1));
      if (p > 1) std::swap(at(m), at(p));
    } else if (at(m).security == pinnedSecurity) {
      ++p;
      std::swap(at(m), at(p));
    }
  }
  return p;
}

}  // namespace kt
