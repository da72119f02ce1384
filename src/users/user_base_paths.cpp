/*
 * Puts names directly behind bbsDir and bundles the resulting paths into the plan a rewrite
 * follows.
 */
#include "users/user_base_paths.h"

#include "common/system_config.h"
#include "users/appended_users.h"

namespace kt {

std::string userBasePath(std::string_view name) { return systemConfig().bbsDir + std::string(name); }

RewrittenFile userBaseMember(std::string_view name, std::string_view backupName) {
  // Without this test an empty backup name would become bbsDir itself, and the rewrite would take
  // that for a backup.
  return {userBasePath(name), backupName.empty() ? std::string() : userBasePath(backupName)};
}

std::string userBaseMarkerPath() { return userBasePath(".userbase.rewrite"); }

RewritePlan userBaseRewrite(std::string command, std::vector<RewrittenFile> files, Backups backups) {
  return {userBaseMarkerPath(), std::move(command), std::move(files), backups, carryAppendedUsers};
}

}  // namespace kt
