// HIGHMSG: sets the highest message read of every user to one number.
#include <string>
#include <vector>

#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/numeric_value.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

void highMsgCommand(const std::string& arguments) {
  writeHeading("Global Reset Highest Msg Read");
  // A text that is no number is refused: read as 0 it would reset every user.
  double value = numericValue(arguments);
  if (!isNumberText(arguments) || contains(arguments, "?") || value < 0 || value > 32767) {
    showHelp("highmsg");
    return;
  }
  auto highest = static_cast<std::int16_t>(roundedValue(value));
  writeLine("Setting all users to" + defaultNumberText(highest) + crlf(2));

  const FamilyLock userBase = holdUserBase();
  const std::string usersPath = systemConfig().bbsDir + kUsersFile;
  std::vector<UserRecord> users = readAllRecords<UserRecord>(usersPath);
  InPlaceChanges changes;
  for (std::size_t i = 0; i < users.size(); ++i)
    changeRecord(changes, usersPath, i, users[i], [&](UserRecord& user) { user.setHighMsgRead(highest); });
  writeUserBaseChanges(changes);
}

}  // namespace kt
