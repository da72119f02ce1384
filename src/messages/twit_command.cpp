// TWIT: marks as deleted every active message whose sender, subject, message
// identification or origin address matches one of the sysop's filter texts.
#include <memory>

#include "common/help.h"
#include "bbsfiles/message_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "messages/header_scan.h"
#include "messages/mark_message_deleted.h"
#include "messages/message_base_in_step.h"
#include "messages/message_base_lock.h"
#include "messages/message_base_presence.h"
#include "messages/message_commands.h"
#include "messages/plain_file.h"
#include "messages/text_block_reader.h"
#include "messages/twit_filters.h"

namespace kt {

namespace {

std::unique_ptr<File> openBaseFile(const char* name, OpenMode mode) { return env().open(messageBaseFile(name), mode); }

// "N  From: NAME  Subj: SUBJECT" in upper case, added to `lines`.
void appendDeletedLine(std::string& lines, std::int64_t position, const MessageHeaderRecord& header) {
  lines += defaultNumberText(position);
  lines += "  From: ";
  appendUpperCase(lines, header.fromNameView());
  lines += "  Subj: ";
  appendUpperCase(lines, header.subjectView());
  lines += "\r\n";
}

// The scan also completes what a run stopped half way left undone: marks of
// deleted headers not carried into the index and addressee records, and
// counters that are not what the headers hold. Index and addressee files not
// of one record per header are brought in step before the scan.
void deleteMatchingMessages(const TwitFilters& filters) {
  auto lock = lockMessageBase();
  if (!messageBaseExists()) return;  // no base yet: nothing to scan
  auto addressees = openBaseFile(kAddresseeIndexFile, OpenMode::kReadWrite);
  auto index = openBaseFile(kMessageIndexFile, OpenMode::kReadWrite);
  auto info = openBaseFile(kMessageInfoFile, OpenMode::kReadWrite);
  auto headers = openBaseFile(kMessageHeaderFile, OpenMode::kReadWrite);
  auto texts = openBaseFile(kMessageTextFile, OpenMode::kRead);
  if (!derivedRecordCountsAgree(headers->length(), index->length(), addressees->length())) bringMessageBaseInStep();

  MessageDeleter deleter(*headers, *info, *index, *addressees);
  TextBlockReader blocks(*texts);
  // The marks of one read of headers go out together after it: the records of
  // each file in few writes, then the counters, then the lines of the marks (a
  // line per mark would cost a screen write per mark). A failure still leaves
  // the marks of the earlier reads complete and shows them.
  MessageTally tally;
  std::string lines;
  std::string shown;  // the lines being written: never written twice, even when the write fails
  auto writeLines = [&] {
    if (lines.empty()) return;
    shown.swap(lines);
    lines.clear();
    writeLine(shown);
    shown.clear();
  };
  auto visit = [&](std::int64_t headerIndex, MessageHeaderRecord& header) {
    // A message deleted before this run is never listed or marked again.
    if (header.isDeleted()) {
      deleter.completeEarlierMark(headerIndex, header);
      tally.count(header);
      return;
    }
    bool matched = filters.matchesFrom(header) || filters.matchesSubject(header) ||
                   (!filters.msgId.empty() && filters.matchesMsgId(blocks.blockText(header.startBlock()))) ||
                   filters.matchesOrigin(header);
    if (matched) {
      deleter.markDeleted(headerIndex, header);
      appendDeletedLine(lines, headerIndex + 1, header);
    }
    tally.count(header);
  };
  HeaderReads reads(*headers);
  try {
    while (reads.next()) {
      for (std::size_t i = 0; i < reads.count(); ++i) visit(reads.first() + static_cast<std::int64_t>(i), reads[i]);
      deleter.flush(reads.first(), reads.bytes());
      writeLines();
    }
    deleter.settleCounters(tally);
  } catch (const DosError&) {
    // Whatever still can be written of the marks made; the first failure is the one reported.
    deleter.flushWhatItCan(reads.first(), reads.bytes());
    try {
      if (deleter.heldMarksWritten()) writeLines();
    } catch (const DosError&) {
    }
    throw;
  }

  texts->close();
  headers->close();
  info->close();
  index->close();
  addressees->close();
}

}  // namespace

void twitCommand(const std::string& arguments) {
  writeHeading("TWIT");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("twit");
    return;
  }

  TwitFilters filters;
  if (startsWith(arguments, "@")) {
    std::string path = trimBlanks(arguments.substr(1));
    if (!plainFileExists(path)) {
      writeLine("Can't find " + path + crlf(2));
      return;
    }
    for (const std::string& line : readTextLines(path)) filters.add(line);
  } else {
    filters.add(arguments);
  }
  if (filters.empty()) {
    writeLine("Invalid parameters." + crlf(2));
    return;
  }

  writeLine(filters.listing());
  writeLine("Scanning MSGHDR.BBS ..." + crlf(2));
  deleteMatchingMessages(filters);
  writeLine(crlf(1));
}

}  // namespace kt
