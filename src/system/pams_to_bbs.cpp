// PAMS2BBS: builds the BBS list from the systems of one Australian state or
// territory in a PAMS BBS list.
#include <string>

#include "common/command_refusal.h"
#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "reports/batched_lines.h"
#include "system/new_bbs_list.h"
#include "system/pams_records.h"
#include "system/pams_states.h"
#include "system/system_commands.h"

namespace kt {

namespace {

// Field k of the record (1-based), cut to `length` characters.
std::string cut(const PamsRecord& record, std::size_t k, std::size_t length) { return record[k - 1].substr(0, length); }

// Cuts each text to the size its list field can hold: 40 for the name, 35 for the sysop, 15 for
// the phone.
BbsListEntry listEntry(const PamsRecord& record) {
  BbsListEntry entry;
  entry.systemName = cut(record, 4, 40);
  entry.sysopName = cut(record, 5, 35);
  entry.phone = cut(record, 6, 15);
  entry.address = cut(record, 8, 15);
  entry.shortText = cut(record, 15, 10);
  std::string description;
  // Each field adds a blank even when empty, so the fields "a" to "f" give "a b c d e f " with a
  // blank at the end.
  for (std::size_t k = 18; k <= 23; ++k) description += record[k - 1] + " ";
  entry.description = description.substr(0, 60);
  entry.speed = modemSpeed(record[9 - 1]);
  // Only an empty field 11 counts as open all day; hours such as "8pm - 6am" do not.
  entry.open24Hours = record[11 - 1].empty();
  return entry;
}

}  // namespace

void pams2BbsCommand(const std::string& arguments) {
  writeHeading("Creating BBS Directory");
  // The first blank ends the file name, so the name itself cannot contain one.
  const std::size_t blank = arguments.find(' ');
  if (arguments.empty() || blank == std::string::npos || contains(arguments, "?")) {
    showHelp("pams2bbs");
    return;
  }
  const std::string file = arguments.substr(0, blank);
  const std::string state = toUpper(trimBlanks(arguments.substr(blank + 1)));
  // A wildcard names no one file.
  if (contains(file, "*") || !fileExists(file)) {
    writeLine(file + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  // Tested after the file, so a wrong file name is reported even when the state is wrong too.
  if (!isPamsState(state)) {
    showHelp("pams2bbs");
    return;
  }
  writeLine("State: " + state + crlf(2));

  NewBbsList list;
  PamsRecordReader records(file);
  PamsRecord record;
  // The first record holds the column titles and is dropped; a list without one is refused.
  if (!records.next(record)) throw DosError(dos_error::kInputPastEnd, "the PAMS list has no header");
  BatchedLines lines;
  while (records.next(record)) {
    // Tests the full number, before it is cut to 15 characters.
    if (!phoneInState(record[6 - 1], state)) continue;
    const BbsListEntry entry = listEntry(record);
    lines.add(padRight(entry.systemName, 40) + entry.phone + crlf(1));
    list.add(entry);
  }
  lines.flush();
  // Reached only when the list ended between two records; inside one, next() throws and the old
  // list stays.
  list.commit();
  writeLine(crlf(1) + "Total systems included:" + defaultNumberText(list.count()) + crlf(1));
}

}  // namespace kt
