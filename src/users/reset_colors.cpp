// RESETCOLORS: gives every user the BBS's default colours.
#include <string>
#include <vector>

#include "bbsfiles/config_files.h"
#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

// Gathers one edit for each extended record and hands them over together at the end, so the
// defaults are read from KCONFIG.BBS a single time and reach all users alike.
void resetColorsCommand(const std::string&) {
  writeHeading("Global Color Reset");
  const std::string& toolDir = systemConfig().toolDir;
  // The directory is joined to the file name as it stands, so toolDir must already end with its
  // separator.
  const std::string kconfigPath = toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfigPath)) {
    writeLine(toolDir + "KCONFIG.BBS not found." + crlf(2));
    noteRefusal();
    return;
  }
  // A file too short to hold the defaults would give every user black on black.
  if (env().fileLength(kconfigPath) < kconfig_bbs::kDefaultColours + kconfig_bbs::kDefaultColoursCount) {
    writeLine(toolDir + "KCONFIG.BBS holds no default colours." + crlf(2));
    return;
  }
  // The length test above has shown that these bytes lie inside the file, which the indexing by
  // colour number in the loop below relies on.
  std::string colours =
      readBytesField(kconfigPath, kconfig_bbs::kDefaultColours, kconfig_bbs::kDefaultColoursCount);

  // Taken before the records are read and held by this local until the function returns, so that
  // reading, editing and writing fall under one lock.
  const FamilyLock userBase = holdUserBase();
  const std::string extraPath = systemConfig().bbsDir + kExtraUsersFile;
  std::vector<ExtraUserRecord> extras = readAllRecords<ExtraUserRecord>(extraPath);
  InPlaceChanges changes;
  for (std::size_t index = 0; index < extras.size(); ++index) {
    changeRecord(changes, extraPath, index, extras[index], [&](ExtraUserRecord& extra) {
      // Byte i of the defaults becomes colour i of the record. The cast keeps a byte of 128 or
      // more from going negative where char is signed.
      for (int i = 0; i < static_cast<int>(kconfig_bbs::kDefaultColoursCount); ++i)
        extra.setColour(i, static_cast<std::uint8_t>(colours[static_cast<std::size_t>(i)]));
    });
  }
  writeUserBaseChanges(changes);
}

}  // namespace kt
