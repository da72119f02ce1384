#pragma once
// Builders of the callers log and the mailer's history and last-call files
// for tests and the demo BBS: each record starts as zero bytes and gets only
// the fields a caller names (texts padded with blanks, as the BBS writes them).
//
//   writeCallersLog(bbsDir, {CallerRecordBuilder("Ann Lee").call("12-21-93", "15:50", "16:05").baud(2400)});
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bbsfiles/caller_files.h"

namespace kt::fixture {

class CallerRecordBuilder {
 public:
  explicit CallerRecordBuilder(std::string_view name);
  CallerRecordBuilder& city(std::string_view text);
  CallerRecordBuilder& line(std::uint8_t number);
  CallerRecordBuilder& extraByte(std::uint8_t value);
  CallerRecordBuilder& baud(std::uint16_t rate);
  // Date "mm-dd-yy" and the two times "hh:mm".
  CallerRecordBuilder& call(std::string_view date, std::string_view firstTime, std::string_view secondTime);
  CallerRecordBuilder& byte(std::size_t offset, std::uint8_t value);
  CallerRecord build() const { return record_; }

 private:
  CallerRecord record_;
};

std::string callersLogBytes(const std::vector<CallerRecordBuilder>& calls);
// CALLERS.BBS in `bbsDir`.
void writeCallersLog(const std::string& bbsDir, const std::vector<CallerRecordBuilder>& calls);

// The mailer's last caller as the mailer writes it.
MailerLastCallRecord mailerLastCall(std::string_view name, std::string_view city, std::int32_t secondsSince1970);

}  // namespace kt::fixture
