// TRIMLOG: removes from a dated text log every line older than a number of
// days. The trimmed log is built beside the old one and put in its place only
// when complete, so that no failure or interruption leaves the log cut short
// or under another name; no backup file is made (the only one the command
// could name is deleted again at its end, and a name derived from the log's
// path may belong to another file: LOG.BAK itself, or C:\LOGS.OLD\SYSTEM's
// C:\LOGS.BAK).
#include <string>
#include <string_view>

#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/file_helpers.h"
#include "common/file_rewrite.h"
#include "common/live_rewrite.h"
#include "common/format.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "system/trimmed_log_writer.h"
#include "system/system_commands.h"

namespace kt {

namespace {

bool hasEnoughSpace(const std::string& log) {
  const std::int64_t required = fileInfo(log).size;
  // The new log is written on the log's own drive.
  const std::int64_t available = diskSpaceOfPath(log).freeBytes;
  if (available >= required) return true;
  writeLine("Insufficient disk space." + crlf(1));
  writeLine("Space available:" + defaultNumberText(available) + crlf(1));
  writeLine("Space required:" + defaultNumberText(required) + crlf(2));
  return false;
}

// Lines a node appends while the log is trimmed are new, so within the days
// kept: they stay as they are behind the trimmed lines. The log, which the
// nodes only ever append to, is read from the file cache (mapped).
void writeTrimmedLog(const std::string& log, double days) {
  const DateTime now = env().now();
  LiveRewrite rewrite(
      log,
      [&](std::string_view source, FileRewrite& target) {
        target.carryStamp(now);  // a log written now, as any new file
        TrimmedLogWriter lines(days, now, [&](std::string_view bytes) { target.write(bytes); });
        lines.feed(source);
        lines.finish();
      },
      AppendedLines::kKeepAsTheyAre, RewriteStamp::kKeepOld, SourceReading::kMappedGrowsOnly);
  rewrite.commit();
}

}  // namespace

void trimLogCommand(const std::string& arguments) {
  writeHeading("Trim System Log");
  const WordList words = splitWords(arguments);
  const std::string& log = words[1];
  const std::string& daysText = words[2];
  // A days word that is no number (or a negative one) would empty the log.
  if (log.empty() || daysText.empty() || contains(arguments, "?") || !isNumberText(daysText) ||
      numericValue(daysText) < 0) {
    showHelp("trimlog");
    return;
  }
  // A wildcard names no one log (a search would find one for it).
  if (contains(log, "*") || !fileExists(log)) {
    writeLine("Can't find " + log + crlf(2));
    noteRefusal();
    return;
  }
  const FamilyLock lock(directoryOf(log).empty() ? std::string(".") : directoryOf(log), "the log " + log);
  if (!hasEnoughSpace(log)) return;
  writeLine("Trimming " + log + " after " + daysText + " days." + crlf(2));
  if (!contains(log, ".")) {
    writeLine("Invalid file name: " + log + crlf(1));
    noteRefusal();
    return;
  }
  writeTrimmedLog(log, numericValue(daysText));
}

}  // namespace kt
