#pragma once
// The callers log CALLERS.BBS (one record per call, oldest first) and the two
// records the FrontDoor mailer keeps of the calls it answers: its inbound
// history (one record per call, appended) and its last caller. Text fields are
// PStrings padded behind the characters with blanks when this system writes
// them; the bytes no field names are carried through unchanged.
#include <cstdint>
#include <string>

#include "common/record.h"

namespace kt {

inline constexpr const char* kCallersFile = "CALLERS.BBS";  // a new log is spelled as the BBS spells it

class CallerRecord : public FixedRecord<154> {
 public:
  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 35); }
  void setName(std::string_view v) { setPString(0, 35, v); }
  std::string city() const { return pstring(72, 25); }
  void setCity(std::string_view v) { setPString(72, 25, v); }
  std::uint8_t line() const { return u8(98); }
  void setLine(std::uint8_t v) { setU8(98, v); }
  std::uint8_t extraByte() const { return u8(99); }  // the BBS's; copied into the mailer's history
  std::int16_t baudRate() const { return s16(100); }  // 0: a local call
  void setBaudRate(std::uint16_t v) { setU16(100, v); }
  std::string date() const { return pstring(102, 8); }  // mm-dd-yy
  void setDate(std::string_view v) { setPString(102, 8, v); }
  std::string firstTime() const { return pstring(111, 5); }  // hh:mm
  void setFirstTime(std::string_view v) { setPString(111, 5, v); }
  std::string secondTime() const { return pstring(117, 5); }  // hh:mm, the time of the call
  void setSecondTime(std::string_view v) { setPString(117, 5, v); }
};

// One record of the mailer's inbound history (inbound.his, inbN.his).
class MailerHistoryRecord : public FixedRecord<102> {
 public:
  using FixedRecord::FixedRecord;
  std::int16_t year() const { return s16(0); }
  std::int16_t month() const { return s16(2); }
  std::int16_t day() const { return s16(4); }
  std::int16_t hour() const { return s16(6); }
  std::int16_t minute() const { return s16(8); }
  void setWhen(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t hour, std::int16_t minute) {
    setS16(0, year);
    setS16(2, month);
    setS16(4, day);
    setS16(6, hour);
    setS16(8, minute);
    setS16(10, 0);
  }
  void setAddress(std::int16_t zone, std::int16_t net, std::int16_t node) {
    setS16(12, zone);
    setS16(14, net);
    setS16(16, node);
    setS16(18, 0);
  }
  std::string name() const { return pstring(20, 30); }
  void setName(std::string_view v) { setPString(20, 30, v); }
  std::string city() const { return pstring(51, 38); }
  void setCity(std::string_view v) { setPString(51, 38, v); }
  void setMinutes(std::int16_t v) { setS16(90, v); }
  void setUploadBytes(std::int32_t v) { setS32(92, v); }
  void setBbsCountThousands(std::int32_t v) { setS32(96, v); }
  void setExtra(std::int16_t v) { setS16(100, v); }
  bool sameCallTime(const MailerHistoryRecord& other) const {
    return year() == other.year() && month() == other.month() && day() == other.day() && hour() == other.hour() &&
           minute() == other.minute();
  }
};

// The mailer's last caller (lastcall.fd, lastcN.fd): one record at the file's start.
class MailerLastCallRecord : public FixedRecord<84> {
 public:
  using FixedRecord::FixedRecord;
  std::string name() const { return pstring(0, 30); }
  void setName(std::string_view v) { setPString(0, 30, v); }
  std::string city() const { return pstring(31, 40); }
  void setCity(std::string_view v) { setPString(31, 40, v); }
  void setAddress(std::int16_t zone, std::int16_t net, std::int16_t node, std::int16_t point) {
    setS16(72, zone);
    setS16(74, net);
    setS16(76, node);
    setS16(78, point);
  }
  std::int32_t secondsSince1970() const { return s32(80); }  // local time
  void setSecondsSince1970(std::int32_t v) { setS32(80, v); }
};

}  // namespace kt
