// GFR and GFS: clear or set one user flag of every user of a security level.
#include <string>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "users/global_change_arguments.h"
#include "users/user_base_changes.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

namespace {

void changeFlag(const std::string& arguments, bool set, const char* heading, const char* helpTopic,
                int refusalLineEnds) {
  writeHeading(heading);
  std::optional<GlobalChange> change = parseGlobalChange(arguments);
  if (!change) {
    showHelp(helpTopic);
    return;
  }
  std::optional<UserFlag> flag = parseFlagWord(change->valueWord);
  if (!flag) {
    writeLine("Invalid Flag Number " + crlf(refusalLineEnds));
    noteRefusal();
    showHelp(helpTopic);
    return;
  }
  writeLine("Security: " + change->securityWord + " Flag: " + change->valueWord + crlf(1));

  const FamilyLock userBase = holdUserBase();
  const std::string usersPath = systemConfig().bbsDir + kUsersFile;
  std::vector<UserRecord> users = readAllRecords<UserRecord>(usersPath);
  InPlaceChanges changes;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (!change->selection.selects(users[i])) continue;
    changeRecord(changes, usersPath, i, users[i], [&](UserRecord& user) {
      std::uint8_t bits = user.flags(flag->set);
      user.setFlags(flag->set, static_cast<std::uint8_t>(set ? (bits | flag->mask()) : (bits & ~flag->mask())));
    });
  }
  // A selected record whose flag stands already is left as it is: writing
  // its old bytes back would undo what a node changed in it meanwhile.
  writeUserBaseChanges(changes);
}

}  // namespace

void gfrCommand(const std::string& arguments) { changeFlag(arguments, false, "Global Flag Reset", "gfr", 1); }

void gfsCommand(const std::string& arguments) { changeFlag(arguments, true, "Global Flag Set", "gfs", 2); }

}  // namespace kt
