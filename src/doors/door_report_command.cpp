// DOORREPORT: every door in use with its command line, access and counter.
#include "bbsfiles/door_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/text.h"
#include "doors/door_commands.h"
#include "doors/door_table.h"

namespace kt {

namespace {

// "XX-----X " for each flag set A..D.
std::string flagsText(const DoorRecord& door) {
  std::string text;
  for (int set = 0; set < 4; ++set) {
    // The lowest bit comes first: 0x81 gives X------X and 0x02 gives -X------.
    for (int flag = 0; flag < 8; ++flag) text += (door.flags(set) >> flag) & 1 ? 'X' : '-';
    text += ' ';
  }
  return text;
}

}  // namespace

void doorReportCommand(const std::string&) {
  writeHeading("Door Report");
  const std::optional<std::string> table = findDoorTable();
  if (!table) return;
  const std::vector<DoorRecord> doors = readAllRecords<DoorRecord>(*table);
  // The number shown is the position in the whole table, counting the doors that are skipped, so
  // it is the number the counter commands accept.
  for (std::size_t i = 0; i < doors.size(); ++i) {
    const DoorRecord& door = doors[i];
    if (!door.inUse()) continue;
    writeLine(padRight(std::to_string(i + 1), 4) + door.name() + crlf(1));
    writeLine(door.commandLine() + crlf(1));
    // The number text keeps a column for the sign, so 20 appears as " 20". 32767 then fills all
    // six columns and "Flags:" follows without a gap.
    writeLine("Sec:" + padRight(defaultNumberText(door.security()), 6) + "Flags: " + flagsText(door) + crlf(1));
    writeLine("Start Time: " + door.startTime() + "   End Time: " + door.endTime() +
              "             Count:" + defaultNumberText(door.counter()) + crlf(1));
    writeLine(crlf(1));
  }
  writeLine(crlf(1));
}

}  // namespace kt
