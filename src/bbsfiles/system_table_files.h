#pragma once
// The BBS's tables that the system reports read: BOARDS.BBS (the message
// areas), LIMITS.BBS (the limits of each security level), SYSINFO.BBS (the
// system statistics) and BBSLIST.BBS (other BBSes shown to callers). Fixed
// records without header; bytes the program does not name are carried through.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/record.h"

namespace kt {

inline constexpr const char* kBoardsFile = "boards.bbs";
inline constexpr const char* kLimitsFile = "limits.bbs";
inline constexpr const char* kSystemInfoFile = "sysinfo.bbs";
inline constexpr const char* kBbsListFile = "bbslist.bbs";

// Record n describes message area n (1..200).
class BoardRecord : public FixedRecord<70> {
 public:
  using FixedRecord::FixedRecord;
  // Empty for an area that is not in use.
  std::string areaName() const { return pstring(0, 30); }
  void setAreaName(std::string_view v) { setPString(0, 30, v); }
  bool inUse() const { return !areaName().empty(); }
};

// One security level.
class LimitsRecord : public FixedRecord<73> {
 public:
  static constexpr int kSpeedCount = 7;
  // The connect speeds of speedValue(0) .. speedValue(6).
  static constexpr std::array<int, kSpeedCount> kSpeeds = {300, 1200, 2400, 4800, 9600, 19200, 38400};

  using FixedRecord::FixedRecord;
  std::int16_t security() const { return s16(0); }
  void setSecurity(std::int16_t v) { setS16(0, v); }
  std::uint16_t speedValue(int i) const { return u16(2 + 2 * static_cast<std::size_t>(i)); }
  void setSpeedValue(int i, std::uint16_t v) { setU16(2 + 2 * static_cast<std::size_t>(i), v); }
  std::int16_t time() const { return s16(16); }
  void setTime(std::int16_t v) { setS16(16, v); }
  std::int16_t ratioKB() const { return s16(18); }
  void setRatioKB(std::int16_t v) { setS16(18, v); }
  std::int16_t ratioFiles() const { return s16(20); }
  void setRatioFiles(std::int16_t v) { setS16(20, v); }
  std::uint8_t calls() const { return u8(22); }
  void setCalls(std::uint8_t v) { setU8(22, v); }
  std::string description() const { return pstring(23, 35); }
  void setDescription(std::string_view v) { setPString(23, 35, v); }
};

// The single record of SYSINFO.BBS; a file of any other length is not one.
class SystemInfoRecord : public FixedRecord<168> {
 public:
  using FixedRecord::FixedRecord;
  std::string lastCaller() const { return pstring(4, 35); }
  void setLastCaller(std::string_view v) { setPString(4, 35, v); }
};

class BbsListRecord : public FixedRecord<345> {
 public:
  static constexpr const char* kOpen24Hours = "24hrs";
  static constexpr const char* kNotOpen24Hours = "=NOT= 24hrs";

  using FixedRecord::FixedRecord;
  std::string systemName() const { return pstring(0, 40); }
  void setSystemName(std::string_view v) { setPString(0, 40, v); }
  std::string sysopName() const { return pstring(41, 35); }
  void setSysopName(std::string_view v) { setPString(41, 35, v); }
  std::string phone() const { return pstring(77, 15); }
  void setPhone(std::string_view v) { setPString(77, 15, v); }
  // Bits per second. The word is the BBS's s16, but a speed is never
  // negative: read unsigned, a list that stores 38400 shows 38400.
  std::uint16_t speed() const { return u16(93); }
  void setSpeed(std::uint16_t v) { setU16(93, v); }
  std::string hours() const { return pstring(95, 11); }
  void setHours(std::string_view v) { setPString(95, 11, v); }
  std::string address() const { return pstring(107, 15); }
  void setAddress(std::string_view v) { setPString(107, 15, v); }
  std::string shortText() const { return pstring(123, 10); }
  void setShortText(std::string_view v) { setPString(123, 10, v); }
  std::string description() const { return pstring(134, 60); }
  void setDescription(std::string_view v) { setPString(134, 60, v); }
};

}  // namespace kt
