// DOORUPDATE: one more use of a door, as the door batch file of every node
// records it.
#include "bbsfiles/door_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "doors/door_commands.h"
#include "doors/door_counter.h"
#include "doors/door_table.h"
#include "platform/env.h"

namespace kt {

void doorUpdateCommand(const std::string& arguments) {
  const std::optional<WordList> words = doorNumberArguments(arguments, "Update Door Counter", "doorupdate");
  if (!words) return;
  const std::optional<std::string> table = findDoorTable();
  if (!table) return;
  const std::optional<std::int64_t> index = doorRecordIndex((*words)[1], env().fileLength(*table));
  if (!index) return;
  const DoorRecord door = raiseDoorCounter(*table, *index);
  writeLine(door.name() + ":" + defaultNumberText(door.counter()) + crlf(2));
}

}  // namespace kt
