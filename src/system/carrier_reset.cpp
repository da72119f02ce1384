// CARRIERRESET: sets the lost-carrier count of the users of one name, or of
// every user, back to 0.
#include <string>
#include <vector>

#include "bbsfiles/user_files.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "system/system_commands.h"
#include "users/user_base_lock.h"

namespace kt {

void carrierResetCommand(const std::string& arguments) {
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("carrierreset");
    return;
  }
  writeHeading("Lost Carrier Reset");
  const std::string wanted = toUpper(arguments);
  const bool everyone = wanted == "ALL";
  const FamilyLock userBase = holdUserBase();
  const std::string usersPath = systemConfig().bbsDir + kUsersFile;
  // Whole records only: a cut-off last record is not made longer.
  const std::vector<UserRecord> users =
      fileExists(usersPath) ? readWholeRecords<UserRecord>(usersPath) : std::vector<UserRecord>{};
  std::unique_ptr<File> file;
  std::string report;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (!everyone && toUpper(users[i].name()) != wanted) continue;
    if (users[i].lostCarriers() != 0) {
      // Only the count's two bytes: what the nodes change in the record meanwhile stays.
      if (!file) file = env().open(usersPath, OpenMode::kReadWrite);
      const char zero[2] = {0, 0};
      file->writeAt(static_cast<std::uint64_t>(i) * UserRecord::kSize + UserRecord::kLostCarriersOffset, zero, 2);
    }
    report += padRight(users[i].name(), 36) + " 0" + crlf(1);
  }
  if (file) file->close();
  writeLine(report);
}

}  // namespace kt
