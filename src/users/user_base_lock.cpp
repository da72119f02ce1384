/*
 * Repairs what an earlier run left half done under the same lock that the caller then receives, so
 * no other ktool run comes between the repair and the command.
 */
#include "users/user_base_lock.h"

#include "users/user_base_changes.h"

#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "users/user_base_paths.h"
#include "users/user_base_rewrite.h"

namespace kt {

FamilyLock holdUserBase() {
  // Must come before the repairs: a rewrite that another run still has under way has its marker on
  // disk too, and would pass for an interrupted one.
  FamilyLock lock(systemConfig().bbsDir, "the user base");
  const std::vector<std::string> members = {userBasePath(kUsersFile), userBasePath(kExtraUsersFile),
                                            userBasePath(kLastReadFile), userBasePath(kNameIndexFile)};
  switch (finishInterruptedRewrite(userBaseMarkerPath(), members)) {
    case InterruptedRewrite::kCompleted:
      writeLine("An interrupted rewrite of the user base was completed." + crlf(1));
      break;
    case InterruptedRewrite::kUndone:
      writeLine("An interrupted rewrite of the user base was undone." + crlf(1));
      break;
    case InterruptedRewrite::kNone:
      break;
  }
  completeInterruptedChanges();
  return lock;
}

}  // namespace kt
