// HIDELOCAL: gives every local call of the callers log (baud rate 0) a baud
// rate, each record changed in place so that calls the nodes log meanwhile
// stay. A rate above 32767 is stored as the unsigned bit pattern of the field.
#include <string>

#include "bbsfiles/caller_files.h"
#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/help.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "system/system_commands.h"

namespace kt {

namespace {

constexpr std::size_t kBaudRateOffset = 100;

}  // namespace

void hideLocalCommand(const std::string& arguments) {
  // A text that is no number would read as 0 (or as its leading digits): the
  // local calls could not be told apart again.
  const double rate = roundedValue(numericValue(arguments));
  if (arguments.empty() || contains(arguments, "?") || !isNumberText(arguments) || rate < 0 || rate > 65535) {
    showHelp("hidelocal");
    return;
  }
  writeHeading("Hide Local Callers");
  const std::string& bbsDir = systemConfig().bbsDir;
  const std::string callersPath = bbsDir + kCallersFile;
  if (!fileExists(callersPath)) {
    writeLine("Can't find " + bbsDir + " CALLERS.BBS" + crlf(2));
    noteRefusal();
    return;
  }
  writeLine("Converting local calls to " + arguments + " baud." + crlf(2));

  const FamilyLock lock(bbsDir, "the callers log");
  // Whole records only: a partial one at the end is not made longer.
  std::vector<CallerRecord> calls = readWholeRecords<CallerRecord>(callersPath);
  auto file = env().open(callersPath, OpenMode::kReadWrite);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].baudRate() != 0) continue;
    calls[i].setBaudRate(static_cast<std::uint16_t>(rate));
    // Only the rate's two bytes: a node ends its call in its record meanwhile.
    file->writeAt(i * CallerRecord::kSize + kBaudRateOffset, calls[i].data() + kBaudRateOffset, 2);
  }
  file->close();
}

}  // namespace kt
