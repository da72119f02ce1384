#include "users/sort_cleaning.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/record_file.h"

#include "common/output_channel.h"

namespace kt {

namespace {

constexpr std::size_t kNameOffset = 0, kNameWidth = 35;
constexpr std::size_t kCityOffset = 36, kCityWidth = 25;

// A quotient as BASIC prints a double: a leading blank, up to 16 significant
// digits, no trailing zeros.
std::string quotientText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.16g", value);
  return std::string(value < 0 ? "" : " ") + buffer;
}

bool sameRecordCount(std::uint64_t usersLength, std::uint64_t extrasLength) {
  return extrasLength * UserRecord::kSize == usersLength * ExtraUserRecord::kSize;
}

void cleanUser(UserRecord& user) {
  std::uint8_t* name = user.data() + kNameOffset;
  std::uint8_t* city = user.data() + kCityOffset;
  replaceCommas(name, kNameWidth);
  replaceCommas(city, kCityWidth);
  collapseDoubleBlanks(name, kNameWidth);
  collapseDoubleBlanks(city, kCityWidth);
}

}  // namespace

CleanedUsers::CleanedUsers(std::string_view fileBytes)
    : file_(fileBytes), count_(roundedRecordCount(fileBytes.size(), UserRecord::kSize)) {}

void CleanedUsers::replace(std::int64_t index, const UserRecord& cleaned) {
  if (changedAt_.empty()) changedAt_.assign(static_cast<std::size_t>(count_), -1);
  std::int32_t& at = changedAt_[static_cast<std::size_t>(index)];
  if (at < 0) {
    at = static_cast<std::int32_t>(changed_.size());
    changed_.push_back(cleaned);
  } else {
    changed_[static_cast<std::size_t>(at)] = cleaned;
  }
}

void replaceCommas(std::uint8_t* field, std::size_t width) {
  std::uint8_t* chars = field + 1;
  std::uint8_t* const end = chars + width;
  while (auto* comma = static_cast<std::uint8_t*>(std::memchr(chars, ',', static_cast<std::size_t>(end - chars)))) {
    *comma = ' ';
    chars = comma + 1;
  }
}

void collapseDoubleBlanks(std::uint8_t* field, std::size_t width) {
  std::uint8_t* chars = field + 1;
  // Only a pair starting at 0-based j with j + 2 < length is removed, and the
  // first pair found elsewhere stops the collapsing: so the search need only
  // look at those places. Characters before a removed blank hold no pair.
  std::size_t from = 0;
  for (;;) {
    if (field[0] < 3 || width < 2) return;
    const std::size_t starts = std::min<std::size_t>(field[0] - 2u, width - 1);
    std::size_t j = from;
    for (;;) {
      if (j >= starts) return;  // no pair where one counts
      const void* blank = std::memchr(chars + j, ' ', starts - j);
      if (blank == nullptr) return;
      j = static_cast<std::size_t>(static_cast<const std::uint8_t*>(blank) - chars);
      if (chars[j + 1] == ' ') break;
      ++j;
    }
    std::memmove(chars + j, chars + j + 1, width - j - 1);
    chars[width - 1] = ' ';
    --field[0];
    from = j;
  }
}

std::vector<std::int32_t> cleanUserEntries(CleanedUsers& users, std::uint64_t usersFileLength,
                                           std::uint64_t extrasFileLength, std::int64_t extraCount) {
  std::vector<std::int32_t> nameSource(static_cast<std::size_t>(extraCount), -1);
  writeLine("Cleaning user entries." + crlf(1));
  if (!sameRecordCount(usersFileLength, extrasFileLength)) {
    writeLine("User base may be corrupted!" + crlf(1));
    writeLine("Records in USERS.BBS:" + quotientText(static_cast<double>(usersFileLength) / UserRecord::kSize) +
              crlf(1));
    writeLine("Records in KUSERS.BBS:" +
              quotientText(static_cast<double>(extrasFileLength) / ExtraUserRecord::kSize) + crlf(1));
    return nameSource;
  }
  // Each user's extended record takes the cleaned name; of several users
  // pointing at one record, the last one's name stays, as written in turn.
  for (std::int64_t i = 0; i < users.count(); ++i) {
    // Cleaning changes only the name and city, which even a partial last
    // record holds whole.
    const std::string_view before = users.bytesOf(i);
    UserRecord user(before);
    cleanUser(user);
    if (user.bytes().substr(0, before.size()) != before) users.replace(i, user);
    nameSource[static_cast<std::size_t>(user.extraIndex())] = static_cast<std::int32_t>(i);
  }
  return nameSource;
}

}  // namespace kt
