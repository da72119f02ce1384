// TWIT: marks as deleted every active message whose sender, subject, message
// identification or origin address matches one of the sysop's filter texts.
#include <memory>

#include "common/command_refusal.h"
#include "common/help.h"
#include "common/held_writes_file.h"
#include "bbsfiles/message_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "messages/header_scan.h"
#include "messages/mark_message_deleted.h"
#include "messages/message_base_changes.h"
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
// counters that are not what the headers hold. A base out of step with its
// headers is brought in step before the scan.
// Every mark is decided first, against files whose writes are held; then all
// of them are made in one step through the base's write-ahead copy, so that
// a stop anywhere leaves every mark made or none (the next command completes
// a recorded step). The deleted messages are listed once the step is recorded.
void deleteMatchingMessages(const TwitFilters& filters) {
  auto lock = lockMessageBase();
  if (!messageBaseExists()) return;  // no base yet: nothing to scan
  auto addressees = openBaseFile(kAddresseeIndexFile, OpenMode::kRead);
  auto index = openBaseFile(kMessageIndexFile, OpenMode::kRead);
  auto info = openBaseFile(kMessageInfoFile, OpenMode::kRead);
  auto headers = openBaseFile(kMessageHeaderFile, OpenMode::kRead);
  auto texts = openBaseFile(kMessageTextFile, OpenMode::kRead);
  checkMessageBaseInStep();

  InPlaceChanges changes;
  HeldWritesFile heldHeaders(*headers, messageBaseFile(kMessageHeaderFile), changes);
  HeldWritesFile heldInfo(*info, messageBaseFile(kMessageInfoFile), changes);
  HeldWritesFile heldIndex(*index, messageBaseFile(kMessageIndexFile), changes);
  HeldWritesFile heldAddressees(*addressees, messageBaseFile(kAddresseeIndexFile), changes);
  MessageDeleter deleter(heldHeaders, heldInfo, heldIndex, heldAddressees);
  TextBlockReader blocks(*texts);
  MessageTally tally;
  std::string lines;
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
  forEachHeader(*headers, visit, [&](std::int64_t first, std::string_view records) { deleter.flush(first, records); });
  deleter.settleCounters(tally);
  texts->close();
  headers->close();
  info->close();
  index->close();
  addressees->close();

  // Once recorded, the marks stand (the next command completes them): they are listed then.
  changeMessageBase(changes, [&] {
    if (!lines.empty()) writeLine(lines);
  });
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
      noteRefusal();
      return;
    }
    for (const std::string& line : readTextLines(path)) filters.add(line);
  } else {
    filters.add(arguments);
  }
  if (filters.empty()) {
    writeLine("Invalid parameters." + crlf(2));
    noteRefusal();
    return;
  }

  writeLine(filters.listing());
  writeLine("Scanning MSGHDR.BBS ..." + crlf(2));
  deleteMatchingMessages(filters);
  writeLine(crlf(1));
}

}  // namespace kt
