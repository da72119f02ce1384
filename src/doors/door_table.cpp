/*
 * Turns the text of a door command into the table's path and a record index. Callers first take
 * the words from doorNumberArguments, then find the table, then pass words[1] and the table's
 * length to doorRecordIndex. An empty optional means that the help or the refusal is already on
 * the screen, so the caller just returns.
 */
#include "doors/door_table.h"

#include "bbsfiles/door_files.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"

namespace kt {

std::optional<std::string> findDoorTable() {
  for (const std::string& dir : {systemConfig().toolDir, systemConfig().bbsDir}) {
    const std::string path = dir + kDoorTableFile;
    if (fileExists(path)) return path;
  }
  writeLine("Can't find DOORCFG.BBS" + crlf(2));
  noteRefusal();
  return std::nullopt;
}

std::optional<WordList> doorNumberArguments(const std::string& arguments, const char* title, const char* topic) {
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp(topic);
    return std::nullopt;
  }
  writeHeading(title);
  WordList words = splitWords(arguments);
  if (words[1].empty()) {
    showHelp(topic);
    return std::nullopt;
  }
  return words;
}

std::optional<std::int64_t> doorRecordIndex(const std::string& word, std::uint64_t tableLength) {
  const double number = numericValue(word);
  const double records = static_cast<double>(tableLength) / static_cast<double>(DoorRecord::kSize);
  // A number that rounds up into a part record at the end names no door: its
  // counter would be written past the end of the table.
  const std::uint64_t wholeRecords = tableLength / DoorRecord::kSize;
  // With a table of three and a half records, 3.4 rounds to 3 and gives index 2, while 3.5 passes
  // the length test, rounds to 4 and is refused.
  if (number < 1 || number > records || roundedValue(number) > static_cast<double>(wholeRecords)) {
    writeLine("Invalid door number " + word + crlf(2));
    noteRefusal();
    return std::nullopt;
  }
  return static_cast<std::int64_t>(roundedValue(number)) - 1;
}

}  // namespace kt
