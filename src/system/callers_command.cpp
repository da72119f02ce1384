// CALLERS: copies the BBS's last call from CALLERS.BBS into the FrontDoor
// mailer's inbound history (once per call) and last-caller record.
#include <string>

#include "bbsfiles/caller_files.h"
#include "bbsfiles/config_files.h"
#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/day_number.h"
#include "common/family_lock.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "system/epoch_seconds.h"
#include "system/mailer_files.h"
#include "common/block_append.h"
#include "system/system_commands.h"

namespace kt {

namespace {

// The three numbers read from CONFIG.BBS. callersCommand reads them once and hands the same value
// to both record builders, so the history and the last-call record carry one address.
struct SystemAddress {
  std::int16_t zone = 0, net = 0, node = 0;
};

// Reads the two characters at `at`: "23:50" at 3 gives 50. A text that ends before `at` is read as
// an empty one, because substr throws when its start lies past the end.
int fieldNumber(const std::string& text, std::size_t at) {
  return static_cast<int>(numericValue(text.size() > at ? std::string_view(text).substr(at, 2) : ""));
}

// The call's date "mm-dd-yy" at its second time "hh:mm"; the two-digit year
// read as 1980-2079.
DateTime callTime(const CallerRecord& call) {
  // The fields of "03-15-95" start at 0, 3 and 6, just past the dashes: month 3, day 15, year
  // 1995. The seconds keep the default of DateTime, as the log's times have none.
  const std::string date = call.date();
  const std::string time = call.secondTime();
  DateTime when;
  when.month = fieldNumber(date, 0);
  when.day = fieldNumber(date, 3);
  when.year = fullYearOf(fieldNumber(date, 6));
  when.hour = fieldNumber(time, 0);
  when.minute = fieldNumber(time, 3);
  return when;
}

// The minutes part of the span from the first to the second time; a call
// over midnight (23:50 to 00:10) spans 20 minutes.
std::int16_t spanMinutes(const CallerRecord& call) {
  const std::string first = call.firstTime();
  const std::string second = call.secondTime();
  const int from = fieldNumber(first, 0) * 60 + fieldNumber(first, 3);
  const int to = fieldNumber(second, 0) * 60 + fieldNumber(second, 3);
  // The remainder of a negative difference is negative in C++, hence the added day and the second
  // remainder: 23:50 to 00:10 is 10 - 1430 = -1420, then 20. The last remainder drops whole hours,
  // so 10:00 to 11:25 gives 25, not 85.
  return static_cast<std::int16_t>((((to - from) % 1440 + 1440) % 1440) % 60);
}

// The name is cut before the mark is added, so a long name can't push the mark out: 24 characters
// and 6 make 30 at most. fdCallersCommand looks for "(BBS)" to leave such a call alone, so the two
// texts must stay the same.
std::string mailerName(const CallerRecord& call) { return call.name().substr(0, 24) + " (BBS)"; }

// Time, name, city and minutes come from the call log, the upload size and the count from the
// user's record; that is why the command needs the user as well as the call.
MailerHistoryRecord historyRecord(const CallerRecord& call, const UserRecord& user, const SystemAddress& address) {
  const DateTime when = callTime(call);
  MailerHistoryRecord record;
  record.setWhen(static_cast<std::int16_t>(when.year), static_cast<std::int16_t>(when.month),
                 static_cast<std::int16_t>(when.day), static_cast<std::int16_t>(when.hour),
                 static_cast<std::int16_t>(when.minute));
  record.setAddress(address.zone, address.net, address.node);
  record.setName(mailerName(call));
  record.setCity(call.city());
  record.setMinutes(spanMinutes(call));
  // The BBS counts up to 65,535 KB in an unsigned word.
  record.setUploadBytes(static_cast<std::int32_t>(user.uploadKB()) * 1000);
  // Written in thousands, as the setter's name says: a count of 12 is stored as 12000.
  record.setBbsCountThousands(static_cast<std::int32_t>(user.bbsCount()) * 1000);
  record.setExtra(call.extraByte());
  return record;
}

// Takes its time from the same callTime as the history record, here as seconds in place of
// separate date fields.
MailerLastCallRecord lastCallRecord(const CallerRecord& call, const SystemAddress& address) {
  MailerLastCallRecord record;
  record.setName(mailerName(call));
  record.setCity(call.city());
  record.setAddress(address.zone, address.net, address.node, 0);
  record.setSecondsSince1970(static_cast<std::int32_t>(secondsSince1970(callTime(call))));
  return record;
}

// The division drops a partial record at the end, so the last whole one is read. Records are
// numbered from 0, hence count - 1; a log without a whole record gives nothing.
std::optional<CallerRecord> lastCall(const std::string& callersPath) {
  auto file = env().open(callersPath, OpenMode::kRead);
  const std::int64_t count = static_cast<std::int64_t>(file->length() / CallerRecord::kSize);
  if (count == 0) return std::nullopt;
  CallerRecord call = readRecord<CallerRecord>(*file, count - 1);
  file->close();
  return call;
}

// Compares names exactly, case included, and gives the first match in file order.
std::optional<UserRecord> userNamed(const std::string& name) {
  for (const UserRecord& user : readWholeRecords<UserRecord>(systemConfig().bbsDir + kUsersFile))
    if (user.name() == name) return user;
  return std::nullopt;
}

// Appends the record unless the history's last record is of the same call.
// The mailer appends to its history too: the record goes through O_APPEND.
void addToHistory(const std::string& path, const MailerHistoryRecord& record, const std::string& callerName) {
  // Stays empty when the history is missing or holds no whole record; the new record is then
  // appended without a comparison.
  std::optional<MailerHistoryRecord> last;
  if (fileExists(path)) {
    auto file = env().open(path, OpenMode::kRead);
    const std::int64_t count = static_cast<std::int64_t>(file->length() / MailerHistoryRecord::kSize);
    if (count > 0) last = readRecord<MailerHistoryRecord>(*file, count - 1);
    file->close();
  }
  if (last && last->sameCallTime(record)) {
    writeLine(callerName + " already listed." + crlf(2));
    return;
  }
  appendRecord(path, record.bytes());
  // The first record of a new or empty history is added without this line.
  if (last) writeLine("Adding " + callerName + crlf(2));
}

// Overwrites the record at the start of the file in place and leaves an empty file empty.
void writeLastCall(const std::string& path, const MailerLastCallRecord& record) {
  auto file = env().open(path, OpenMode::kReadWrite);
  if (file->length() > 0) file->writeAt(0, record.data(), MailerLastCallRecord::kSize);
  file->close();
}

}  // namespace

void callersCommand(const std::string& arguments) {
  writeHeading("Update Front Door Inbound History");
  if (contains(arguments, "?")) {
    showHelp("callers");
    return;
  }
  const std::optional<MailerFiles> mailer = settleMailerFiles(arguments);
  if (!mailer) return;
  const std::string& bbsDir = systemConfig().bbsDir;
  if (!fileExists(bbsDir + kCallersFile)) {
    writeLine(bbsDir + "callers.bbs not found." + crlf(2));
    noteRefusal();
    return;
  }
  const std::optional<CallerRecord> call = lastCall(bbsDir + kCallersFile);
  if (!call) return;  // no call logged yet
  // fdCallersCommand puts this mark on the calls it takes from the mailer; copying one would hand
  // the mailer its own call back.
  if (contains(call->name(), "(Mail)")) {
    writeLine("Last call was a mail call." + crlf(2));
    return;
  }
  // Looked up before the mailer's files are written, so a refusal here or below leaves both as
  // they were.
  const std::optional<UserRecord> user = userNamed(call->name());
  if (!user) {
    writeLine(call->name() + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  const std::string& toolDir = systemConfig().toolDir;
  const std::string configPath = toolDir + config_bbs::kFileName;
  if (!fileExists(configPath)) {
    writeLine(toolDir + "CONFIG.BBS not found." + crlf(2));
    noteRefusal();
    return;
  }
  const SystemAddress address{readS16Field(configPath, config_bbs::kZone), readS16Field(configPath, config_bbs::kNet),
                              readS16Field(configPath, config_bbs::kNode)};

  // Held until the function returns, so that comparing with the history's last record and
  // appending are one step for whoever takes the same lock.
  const FamilyLock lock(mailer->directory, "the mailer's files");
  addToHistory(mailer->historyPath(), historyRecord(*call, *user, address), call->name());
  // Runs even when the history already lists the call.
  writeLastCall(mailer->lastCallPath(), lastCallRecord(*call, address));
}

}  // namespace kt
