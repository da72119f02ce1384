#include "users/per_user_file_name.h"

#include <cstdint>
#include <cstdio>

#include "common/crc32.h"
#include "common/text.h"

namespace kt {

std::string perUserFileName(std::string_view userName) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<std::uint32_t>(crc32(toUpper(userName))));
  return std::string(digits) + ".INF";
}

}  // namespace kt
