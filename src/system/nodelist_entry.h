#pragma once
// One line of a FidoNet nodelist: comma-separated fields, keyword first
// (empty for a plain node), then number, system name, location, sysop name,
// telephone number, baud rate and the flags. The nodelist writes blanks as
// "_"; an entry holds them as blanks.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

struct NodelistEntry {
  std::vector<std::string> fields;  // fields[0] is the keyword

  const std::string& field(std::size_t number) const;  // 1-based; "" when missing
  const std::string& keyword() const { return field(1); }
  const std::string& number() const { return field(2); }
  const std::string& systemName() const { return field(3); }
  const std::string& sysopName() const { return field(5); }
  const std::string& phone() const { return field(6); }
  const std::string& baud() const { return field(7); }
  // True when one of the flags (the fields after the baud rate) is `flag`:
  // "MO" is the mail-only flag, not the "MO" inside "INA:MOON.NET".
  bool hasFlag(std::string_view flag) const;
  bool isKeyword(std::string_view name) const;  // the keyword, in any case
};

NodelistEntry parseNodelistEntry(std::string_view line);

// The fields a plain node is listed with: a shorter line is a broken one.
inline constexpr std::size_t kNodeFieldCount = 7;

}  // namespace kt
