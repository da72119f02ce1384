#include "system/nodelist_entry.h"

#include "common/text.h"

namespace kt {

const std::string& NodelistEntry::field(std::size_t number) const {
  static const std::string kEmpty;
  return number >= 1 && number <= fields.size() ? fields[number - 1] : kEmpty;
}

bool NodelistEntry::hasFlag(std::string_view flag) const {
  for (std::size_t i = kNodeFieldCount; i < fields.size(); ++i)
    if (fields[i] == flag) return true;
  return false;
}

bool NodelistEntry::isKeyword(std::string_view name) const { return equalsIgnoreCase(keyword(), name); }

NodelistEntry parseNodelistEntry(std::string_view line) {
  NodelistEntry entry;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    std::string& field = entry.fields.emplace_back(line.substr(start, comma - start));
    for (char& c : field)
      if (c == '_') c = ' ';
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return entry;
}

}  // namespace kt
