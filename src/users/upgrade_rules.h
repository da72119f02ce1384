#pragma once
// The upgrade rule file: one rule a line, five whole numbers separated by
// blanks ("from to messages uploadKB calls"); empty lines and lines starting
// with ";" are comments.
#include <cstdint>
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "platform/dos_error.h"

namespace kt {

struct UpgradeRule {
  std::int16_t from;  // a security level, or -1 for every level below `to`
  std::int16_t to;
  std::int16_t messages;
  std::int16_t uploadKB;
  std::int16_t calls;

  bool appliesTo(const UserRecord& user) const;
};

// Throws DosError for a rule line with fewer than five numbers (62), a word
// that is no whole number (13) or a number outside the 16-bit range (6).
std::vector<UpgradeRule> parseUpgradeRules(const std::vector<std::string>& lines);

}  // namespace kt
