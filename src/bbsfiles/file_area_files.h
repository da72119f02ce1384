#pragma once
// FLSEARCH.BBS: the BBS's table of file areas, one 253-byte record per area in
// the BBS's order, no header.
#include <cstdint>
#include <string>

#include "common/record.h"

namespace kt {

inline constexpr const char* kFileAreaFile = "flsearch.bbs";

class FileAreaRecord : public FixedRecord<253> {
 public:
  static constexpr std::size_t kAreaNameOffset = 0, kAreaNameLength = 60;
  static constexpr std::size_t kAreaPathOffset = 61, kAreaPathLength = 79;
  static constexpr std::size_t kSecurityOffset = 141;
  static constexpr std::size_t kListPathOffset = 155, kListPathLength = 67;

  using FixedRecord::FixedRecord;
  // As shown to callers.
  std::string areaName() const { return pstring(kAreaNameOffset, kAreaNameLength); }
  void setAreaName(std::string_view v) { setPString(kAreaNameOffset, kAreaNameLength, v); }
  // The download directory, written without a trailing backslash.
  std::string areaPath() const { return pstring(kAreaPathOffset, kAreaPathLength); }
  void setAreaPath(std::string_view v) { setPString(kAreaPathOffset, kAreaPathLength, v); }
  std::int16_t areaSecurity() const { return s16(kSecurityOffset); }
  void setAreaSecurity(std::int16_t v) { setS16(kSecurityOffset, v); }
  // The full path of the area's list; empty or beginning with "*" for the
  // default list in the download directory.
  std::string listPath() const { return pstring(kListPathOffset, kListPathLength); }
  void setListPath(std::string_view v) { setPString(kListPathOffset, kListPathLength, v); }
};

}  // namespace kt
