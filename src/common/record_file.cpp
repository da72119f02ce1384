/*
 * Derives record counts from file lengths, taking a missing file as 0.
 */
#include "common/record_file.h"

#include "common/text_file.h"

namespace kt {

std::int64_t roundedRecordCount(std::uint64_t fileLength, std::size_t recordLength) {
  // With 128-byte records, 191 bytes count as 1 and 192 as 2.
  return static_cast<std::int64_t>((fileLength + recordLength / 2) / recordLength);
}

std::int64_t recordCount(const std::string& path, std::size_t recordLength) {
  if (!fileExists(path)) return 0;
  return roundedRecordCount(env().fileLength(path), recordLength);
}

}  // namespace kt
