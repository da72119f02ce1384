#pragma once
// DOORCFG.BBS, the BBS's door table: one record per door, record i (0-based)
// is door number i + 1. Each record keeps a use counter that the door batch
// files raise while nodes run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

inline constexpr const char* kDoorTableFile = "doorcfg.bbs";

class DoorRecord : public FixedRecord<213> {
 public:
  static constexpr std::size_t kCounterOffset = 209;
  static constexpr std::size_t kCounterSize = 4;

  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 35); }
  void setName(std::string_view v) { setPString(0, 35, v); }
  std::string commandLine() const { return pstring(36, 127); }
  void setCommandLine(std::string_view v) { setPString(36, 127, v); }
  std::int16_t security() const { return s16(164); }
  void setSecurity(std::int16_t v) { setS16(164, v); }
  // Flag set 0..3 (A..D); flag n (1..8) is bit n-1.
  std::uint8_t flags(int set) const { return u8(166 + set); }
  void setFlags(int set, std::uint8_t v) { setU8(166 + set, v); }
  std::string startTime() const { return pstring(170, 5); }  // "hh:mm"
  void setStartTime(std::string_view v) { setPString(170, 5, v); }
  std::string endTime() const { return pstring(176, 5); }
  void setEndTime(std::string_view v) { setPString(176, 5, v); }
  // Only doors whose byte is 1 are in use; the others stay out of reports.
  bool inUse() const { return u8(182) == 1; }
  std::uint8_t inUseByte() const { return u8(182); }
  void setInUseByte(std::uint8_t v) { setU8(182, v); }
  std::int32_t counter() const { return s32(kCounterOffset); }
  void setCounter(std::int32_t v) { setS32(kCounterOffset, v); }
};

}  // namespace kt
