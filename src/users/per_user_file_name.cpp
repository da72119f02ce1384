#include "users/per_user_file_name.h"

#include "common/crc32.h"
#include "common/text.h"

namespace kt {

// Upper-casing comes before the checksum, so "John Smith" and "JOHN SMITH" share one file.
std::string perUserFileName(std::string_view userName) {
  return crc32Digits(crc32(toUpper(userName))) + ".INF";
}

}  // namespace kt
