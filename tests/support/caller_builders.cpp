/*
 * Builds the callers log and the mailer's last-call record for tests. Each setter writes straight
 * into the builder's one record and returns the builder, so calls chain, and a later call wins
 * where two touch the same bytes. callersLogBytes joins the finished records, and writeCallersLog
 * puts the result on disk.
 */
#include "support/caller_builders.h"

#include "support/host_files.h"

namespace kt::fixture {

CallerRecordBuilder::CallerRecordBuilder(std::string_view name) { record_.setName(name); }

CallerRecordBuilder& CallerRecordBuilder::city(std::string_view text) {
  record_.setCity(text);
  return *this;
}

CallerRecordBuilder& CallerRecordBuilder::line(std::uint8_t number) {
  record_.setLine(number);
  return *this;
}

CallerRecordBuilder& CallerRecordBuilder::extraByte(std::uint8_t value) {
  record_.setU8(99, value);
  return *this;
}

CallerRecordBuilder& CallerRecordBuilder::baud(std::uint16_t rate) {
  record_.setBaudRate(rate);
  return *this;
}

CallerRecordBuilder& CallerRecordBuilder::call(std::string_view date, std::string_view firstTime,
                                               std::string_view secondTime) {
  record_.setDate(date);
  record_.setFirstTime(firstTime);
  record_.setSecondTime(secondTime);
  return *this;
}

CallerRecordBuilder& CallerRecordBuilder::byte(std::size_t offset, std::uint8_t value) {
  record_.setU8(offset, value);
  return *this;
}

std::string callersLogBytes(const std::vector<CallerRecordBuilder>& calls) {
  std::string bytes;
  // Records follow one another without header or separator, so an empty list gives an empty log.
  for (const CallerRecordBuilder& call : calls) bytes.append(call.build().bytes());
  return bytes;
}

void writeCallersLog(const std::string& bbsDir, const std::vector<CallerRecordBuilder>& calls) {
  // bbsDir has to end in a separator, since the file name is simply appended.
  writeHostFile(bbsDir + "CALLERS.BBS", callersLogBytes(calls));
}

MailerLastCallRecord mailerLastCall(std::string_view name, std::string_view city, std::int32_t secondsSince1970) {
  MailerLastCallRecord record;
  record.setName(name);
  record.setCity(city);
  record.setSecondsSince1970(secondsSince1970);
  return record;
}

}  // namespace kt::fixture
