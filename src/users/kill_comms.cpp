// KILLCOMMS: deletes from the per-user files directory every file that is not
// the ".INF" file of a user in USERS.BBS (deleted users included).
#include <string>
#include <unordered_set>
#include <vector>

#include "common/command_refusal.h"
#include "common/help.h"
#include "bbsfiles/config_files.h"
#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "users/per_user_file_name.h"
#include "users/user_base_lock.h"
#include "users/user_commands.h"

namespace kt {

namespace {

std::unordered_set<std::string> currentUserFileNames(const std::vector<UserRecord>& users) {
  std::unordered_set<std::string> names;
  names.reserve(users.size());
  for (const UserRecord& user : users) names.insert(perUserFileName(user.name()));
  return names;
}

// Both texts name one directory (a per-user files setting that points at the
// BBS's own directory would lose the BBS's files).
bool sameDirectory(const std::string& a, const std::string& b) {
  Env& e = env();
  try {
    if (e.sameFile(a, b)) return true;
  } catch (const DosError&) {
  }
  return withTrailingSeparator(e.hostPath(a)) == withTrailingSeparator(e.hostPath(b));
}

// The root of a drive, or the host's root: a directory that is its own
// parent, or the directory a drive letter names.
bool isRootDirectory(const std::string& directory) {
  if (sameDirectory(directory, directory + "..")) return true;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root{letter, ':', '\\'};
    if (env().directoryExists(root) && sameDirectory(directory, root)) return true;
  }
  return false;
}

void deleteStaleFiles(const std::string& directory, const std::unordered_set<std::string>& keep) {
  for (const DirEntry& entry : env().findFiles(directory + "*.*", attr::kNormal))
    if (!entry.isDirectory() && !keep.count(toUpper(entry.name))) env().remove(directory + entry.name);
}

}  // namespace

void killCommsCommand(const std::string& arguments) {
  writeHeading("Killing Old Msg Comments");
  if (contains(arguments, "?")) {
    showHelp("killcomms");
    return;
  }
  const FamilyLock userBase = holdUserBase();
  const SystemConfig& config = systemConfig();
  const std::string kconfigPath = config.toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfigPath)) {
    writeLine(config.toolDir + "KCONFIG.BBS not found." + crlf(2));
    noteRefusal();
    return;
  }
  std::string setting = toUpper(
      readPStringField(kconfigPath, kconfig_bbs::kUserFilesDir, kconfig_bbs::kUserFilesDirWidth));
  if (!setting.empty()) {
    const std::string directory = withTrailingSeparator(setting);
    // Without the user file every file of the directory would look stale.
    const std::string usersPath = config.bbsDir + kUsersFile;
    if (!fileExists(usersPath)) {
      writeLine(config.bbsDir + "USERS.BBS not found." + crlf(2));
      noteRefusal();
      return;
    }
    if (env().directoryExists(directory)) {
      if (sameDirectory(directory, config.bbsDir) || sameDirectory(directory, config.toolDir)) {
        writeLine(directory + " is the BBS directory; nothing deleted." + crlf(2));
        return;
      }
      if (isRootDirectory(directory)) {
        writeLine(directory + " is a root directory; nothing deleted." + crlf(2));
        return;
      }
      deleteStaleFiles(directory, currentUserFileNames(readAllRecords<UserRecord>(usersPath)));
    }
  }
  writeLine(crlf(1));
}

}  // namespace kt
