// FDCALLERS: copies the FrontDoor mailer's last caller, when that was a mail
// call, into CALLERS.BBS as a call marked "(Mail)".
#include <string>

#include "bbsfiles/caller_files.h"
#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/format.h"
#include "common/help.h"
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

// The name is cut to 28 characters first, so that with the 7 of the mark it has at most 35 and the
// mark stays whole; callersCommand relies on finding "(Mail)".
CallerRecord mailCall(const MailerLastCallRecord& caller, int task) {
  const DateTime when = dateTimeOfSecondsSince1970(caller.secondsSince1970());
  CallerRecord call;
  call.setName(caller.name().substr(0, 28) + " (Mail)");
  call.setCity(caller.city().substr(0, 25));
  call.setLine(static_cast<std::uint8_t>(task + 1));
  call.setBaudRate(0);
  call.setDate(formatDate(when, "mm-dd-yy"));
  call.setFirstTime(formatDate(when, "hh:mm"));
  // The mailer's record holds one time, so both times of the call are equal and its span is 0
  // minutes.
  call.setSecondTime(formatDate(when, "hh:mm"));
  return call;
}

}  // namespace

void fdCallersCommand(const std::string& arguments) {
  writeHeading("Update Last Callers From Front Door");
  if (contains(arguments, "?")) {
    showHelp("fdcallers");
    return;
  }
  const std::optional<MailerFiles> mailer = settleMailerFiles(arguments);
  if (!mailer) return;
  if (!fileExists(mailer->lastCallPath())) {
    writeLine(mailer->lastCallPath() + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  MailerLastCallRecord caller;
  {
    auto file = env().open(mailer->lastCallPath(), OpenMode::kRead);
    // An empty file means no last caller; the command ends without a message.
    if (file->length() == 0) return;
    caller = readRecord<MailerLastCallRecord>(*file, 0);
    file->close();
  }
  // The mark that callersCommand adds: this call came from the BBS's own log and would be listed
  // there twice.
  if (contains(caller.name(), "(BBS)")) {
    writeLine("Last call was a BBS call." + crlf(2));
    return;
  }
  const CallerRecord call = mailCall(caller, mailer->task);

  const std::string& bbsDir = systemConfig().bbsDir;
  const std::string callersPath = bbsDir + kCallersFile;
  // Taken before the log's last record is read, so that the comparison and the append stay
  // together for others using this lock.
  const FamilyLock lock(bbsDir, "the callers log");
  if (fileExists(callersPath)) {
    auto file = env().open(callersPath, OpenMode::kRead);
    const std::int64_t count = static_cast<std::int64_t>(file->length() / CallerRecord::kSize);
    const std::optional<CallerRecord> last =
        count > 0 ? std::optional<CallerRecord>(readRecord<CallerRecord>(*file, count - 1)) : std::nullopt;
    file->close();
    // Only the last record is compared, by date and minute, as the log keeps no seconds.
    if (last && last->date() == call.date() && last->secondTime() == call.secondTime()) {
      writeLine(call.name() + " already listed." + crlf(2));
      return;
    }
  }
  writeLine("Adding " + call.name() + crlf(2));
  // The nodes append their calls at the same time.
  appendRecord(callersPath, call.bytes());
}

}  // namespace kt
