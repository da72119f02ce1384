// DOORRESET: sets one door's counter, or every door's, back to zero.
#include "bbsfiles/door_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "doors/door_commands.h"
#include "doors/door_counter.h"
#include "doors/door_table.h"
#include "platform/env.h"

namespace kt {

void doorResetCommand(const std::string& arguments) {
  const std::optional<WordList> words = doorNumberArguments(arguments, "Reset Door Counter", "doorreset");
  if (!words) return;
  const std::optional<std::string> table = findDoorTable();
  if (!table) return;
  const std::uint64_t length = env().fileLength(*table);
  if (equalsIgnoreCase((*words)[1], "ALL")) {
    // Doors out of use are reset too; a part record at the end is no door
    // (its counter would be written past the end of the table).
    const auto doors = static_cast<std::int64_t>(length / DoorRecord::kSize);
    for (std::int64_t index = 0; index < doors; ++index)
      writeLine(resetDoorCounter(*table, index).name() + ":" + defaultNumberText(0) + crlf(1));
    writeLine(crlf(1));
    return;
  }
  const std::optional<std::int64_t> index = doorRecordIndex((*words)[1], length);
  if (!index) return;
  writeLine(resetDoorCounter(*table, *index).name() + ":" + defaultNumberText(0) + crlf(2));
}

}  // namespace kt
