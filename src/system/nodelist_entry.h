#pragma once
// One line of a FidoNet nodelist: comma-separated fields, keyword first
// (empty for a plain node), then number, system name, location, sysop name,
// telephone number, baud rate and the flags. The nodelist writes blanks as
// "_"; an entry holds them as blanks.
#include <string>
#include <string_view>
#include <vector>

namespace kt {

class NodelistEntry {
 public:
  // Reads `line` into this entry; the fields stay valid until the next parse.
  // One entry parsed again and again keeps its storage, so that reading a
  // nodelist of 150,000 lines allocates almost nothing.
  void parse(std::string_view line);

  std::size_t fieldCount() const { return fields_.size(); }
  std::string_view field(std::size_t number) const;  // 1-based; "" when missing
  std::string_view keyword() const { return field(1); }
  std::string_view number() const { return field(2); }
  std::string_view systemName() const { return field(3); }
  std::string_view sysopName() const { return field(5); }
  std::string_view phone() const { return field(6); }
  std::string_view baud() const { return field(7); }
  // True when one of the flags (the fields after the baud rate) is `flag`:
  // "MO" is the mail-only flag, not the "MO" inside "INA:MOON.NET".
  bool hasFlag(std::string_view flag) const;
  bool isKeyword(std::string_view name) const;  // the keyword, in any case

 private:
  std::string text_;
  std::vector<std::string_view> fields_;
};

// True when the line's keyword field is `name` (in any case), without
// parsing the line.
bool hasKeyword(std::string_view line, std::string_view name);

// The fields a plain node is listed with: a shorter line is a broken one.
inline constexpr std::size_t kNodeFieldCount = 7;

}  // namespace kt
