// BIMCOUNT, FDCOUNT, DBCOUNT, POPCOUNT and SCOUNT: the download counters of
// the files a transfer program sent since the last run, from its log; the
// files it received are listed; a marker in the log ends the part counted.
#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "fileareas/count_downloads.h"
#include "fileareas/count_log.h"
#include "fileareas/count_named_downloads.h"
#include "fileareas/count_recovery.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/transfer_log.h"

namespace kt {

namespace {

std::string now(std::string_view mask) { return formatDate(env().now(), mask); }

std::string countsText(std::size_t sent, std::size_t received) {
  return defaultNumberText(static_cast<std::int64_t>(sent)) + " files sent," +
         defaultNumberText(static_cast<std::int64_t>(received)) + " files received";
}

// The lines that end the part of the log counted; each holds the marker word
// on its first line that is not empty.
std::string markerLines(TransferLog log, std::size_t sent, std::size_t received) {
  const std::string version = kVersionText;
  const std::string counts = countsText(sent, received);
  switch (log) {
    case TransferLog::kBimodem:
      return now("dd-mmm-yy hh:mm") + "  KTool " + version + " BimCount\r\n" + now("dd-mmm-yy hh:mm") + " " + counts +
             "\r\n";
    case TransferLog::kFrontDoor:
      return "\r\n----------  " + now("ddd dd mmm yy") + ", KTool " + version + "; FdCount\r\n# " + now("hh:mm:ss") +
             " " + counts + "\r\n";
    case TransferLog::kPortal:
      return "# " + now("dd mmm hh:mm:ss") + " KTool " + version + "; PopCount\r\n# " + now("dd mmm hh:mm:ss") +
             " KTool " + std::to_string(sent) + " files sent," +
             defaultNumberText(static_cast<std::int64_t>(received)) + " files received\r\n\r\n";
    case TransferLog::kKestrel:
      return now("dd-mmm-yy hh:mm") + "  KTool " + version + "; SCount\r\n" + now("dd-mmm-yy hh:mm") + " " + counts +
             "\r\n";
    case TransferLog::kDBridge:
      // A D'Bridge log ends with the DOS end-of-file byte: so does the marker.
      return now("mm/dd/yy hh:mm") + "  KTool " + version + "; DbCount\r\n" + now("mm/dd/yy hh:mm") + " " + counts +
             "\r\n\x1a";
  }
  return {};
}

void writeReceived(const std::vector<std::string>& received) {
  if (received.empty()) return;
  writeLine(crlf(2));
  std::string lines = "Files Received: " + crlf(1);
  for (const std::string& entry : received) lines += entry + crlf(1);
  writeLine(lines);
}

void writeSummary(TransferLog log, std::size_t sent, std::size_t received) {
  writeLine(crlf(1));
  if (log == TransferLog::kDBridge) {
    writeLine("Files Sent:" + defaultNumberText(static_cast<std::int64_t>(sent)) + crlf(1));
    writeLine("Files Rcvd:" + defaultNumberText(static_cast<std::int64_t>(received)) + crlf(2));
  } else {
    writeLine(countsText(sent, received) + crlf(2));
  }
}

// Rounds of counting lines the sending program logged while the counts went in.
constexpr int kRounds = 5;

void countFromLog(TransferLog log, const std::string& arguments) {
  const TransferLogRules& rules = rulesOf(log);
  writeHeading(rules.title);
  const std::string path = trimBlanks(arguments);
  if (path.empty() || contains(path, "?")) {
    showHelp(rules.helpTopic);
    return;
  }
  const CounterStyle style = configuredCounterStyle();
  if (!style.configured()) {
    writeLine("Download counter brackets not configured." + crlf(2));
    return;
  }
  if (!fileExists(path)) {
    writeLine(path + " not found." + crlf(2));
    noteRefusal();
    return;
  }

  // Two runs over one log at once would both count its new lines.
  const std::string directory = directoryOf(path);
  FamilyLock lock(directory.empty() ? std::string(".") : directory, "the log " + path);
  finishInterruptedCount(path);
  const std::string bytes = logAsRead(path);
  std::uint64_t counted = bytes.size();
  TransferEntries entries = entriesSinceMarker(log, splitTextLines(bytes));
  TransferEntries shown = entries;
  for (int round = 1; !entries.sent.empty(); ++round) {
    const LogMarker marker{path, markerLines(log, entries.sent.size(), entries.received.size())};
    if (log == TransferLog::kDBridge) {
      countNamedDownloads(loadAreaTable(), entries.sent, style, marker);
    } else {
      countDownloads(loadAreaTable(), entries.sent, style, marker);
    }
    if (round == kRounds) break;
    entries = entriesSinceMarker(log, linesLoggedMeanwhile(path, marker.lines, counted));
    shown.sent.insert(shown.sent.end(), entries.sent.begin(), entries.sent.end());
    shown.received.insert(shown.received.end(), entries.received.begin(), entries.received.end());
  }
  writeReceived(shown.received);
  writeSummary(log, shown.sent.size(), shown.received.size());
}

}  // namespace

void bimCountCommand(const std::string& arguments) { countFromLog(TransferLog::kBimodem, arguments); }
void fdCountCommand(const std::string& arguments) { countFromLog(TransferLog::kFrontDoor, arguments); }
void dbCountCommand(const std::string& arguments) { countFromLog(TransferLog::kDBridge, arguments); }
void popCountCommand(const std::string& arguments) { countFromLog(TransferLog::kPortal, arguments); }
void sCountCommand(const std::string& arguments) { countFromLog(TransferLog::kKestrel, arguments); }

}  // namespace kt
