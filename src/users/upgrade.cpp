// UPGRADE: raises security levels by the rules of a rule file in the program
// directory; at most one rule per user and run.
#include <string>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/user_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "users/user_base_changes.h"
#include "users/upgrade_rules.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

void upgradeCommand(const std::string& arguments) {
  writeHeading("Upgrading Users");
  // A "*" would make the name a pattern that matches some other file.
  if (arguments.empty() || contains(arguments, "?") || contains(arguments, "*")) {
    showHelp("upgrade");
    return;
  }
  const std::string ruleFile = env().programDir() + arguments;
  if (!fileExists(ruleFile)) {
    // Named as the sysop wrote it: the program directory only when it is a
    // DOS path (KTOOL_HOME), never the host path of the program's own place.
    const std::string shownName = isHostPath(env().programDir()) ? arguments : ruleFile;
    writeLine(shownName + " not found." + crlf(2));
    noteRefusal();
    return;
  }
  std::vector<UpgradeRule> rules = parseUpgradeRules(readTextLines(ruleFile));
  if (rules.empty()) {
    writeLine("Nothing to do." + crlf(2));
    return;
  }

  const FamilyLock userBase = holdUserBase();
  // The users were upgraded by a run that was cut off: its decision stands,
  // and this run, which takes its place, upgrades nobody a second step.
  if (takeCompletedUpgrade()) {
    writeLine("Nobody is upgraded again: the interrupted run's upgrades stand." + crlf(2));
    return;
  }
  const std::string usersPath = systemConfig().bbsDir + kUsersFile;
  std::vector<UserRecord> users = readAllRecords<UserRecord>(usersPath);
  InPlaceChanges changes;
  for (std::size_t i = 0; i < users.size(); ++i) {
    for (const UpgradeRule& rule : rules) {
      if (!rule.appliesTo(users[i])) continue;
      changeRecord(changes, usersPath, i, users[i], [&](UserRecord& user) { user.setSecurity(rule.to); });
      writeLine("Upgraded " + users[i].name() + " to level" + defaultNumberText(rule.to) + crlf(1));
      break;
    }
  }
  writeUserBaseChanges(changes, ChangesOf::kUpgrade);
  writeLine(crlf(1));
}

}  // namespace kt
