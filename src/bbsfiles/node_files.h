#pragma once
// KUSERON.BBS in the common directory: the BBS's table of its nodes and who
// is on them, record n - 1 for node n. The nodes hold it open.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

inline constexpr const char* kNodesOnlineFile = "kuseron.bbs";

class NodeRecord : public FixedRecord<76> {
 public:
  using FixedRecord::FixedRecord;
  std::string userName() const { return pstring(0, 35); }
  void setUserName(std::string_view v) { setPString(0, 35, v); }
  std::uint8_t status() const { return u8(36); }
  void setStatus(std::uint8_t v) { setU8(36, v); }
  // Bit 0 set and bits 1 and 3 clear.
  bool receivesMessages() const { return (status() & 0x0B) == 0x01; }
};

}  // namespace kt
