#include "users/sort_cleaning.h"

#include <cstdio>
#include <cstring>
#include <string>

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

void replaceCommas(std::uint8_t* field, std::size_t width) {
  for (std::size_t i = 1; i <= width; ++i)
    if (field[i] == ',') field[i] = ' ';
}

void collapseDoubleBlanks(std::uint8_t* field, std::size_t width) {
  std::uint8_t* chars = field + 1;
  for (;;) {
    std::size_t j = 0;
    while (j + 1 < width && !(chars[j] == ' ' && chars[j + 1] == ' ')) ++j;
    if (j + 1 >= width) return;  // no pair
    std::size_t k = j + 1;        // 1-based position of the pair
    if (!(k + 1 < field[0])) return;
    std::memmove(chars + j, chars + j + 1, width - j - 1);
    chars[width - 1] = ' ';
    --field[0];
  }
}

std::vector<std::int32_t> cleanUserEntries(std::vector<UserRecord>& users, std::uint64_t usersFileLength,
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
  for (std::size_t i = 0; i < users.size(); ++i) {
    cleanUser(users[i]);
    nameSource[static_cast<std::size_t>(users[i].extraIndex())] = static_cast<std::int32_t>(i);
  }
  return nameSource;
}

}  // namespace kt
