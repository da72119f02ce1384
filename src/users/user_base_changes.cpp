/*
 * Writes changes of the user base through a write-ahead copy and, on a later run, deals with a
 * copy left behind. UPGRADE has a copy path of its own, so its interrupted run can be told from
 * that of another command. Completing it leaves a note, which takeCompletedUpgrade uses up;
 * completeInterruptedChanges must therefore have run first.
 */
#include "users/user_base_changes.h"

#include "bbsfiles/user_files.h"
#include "common/output_channel.h"
#include "platform/env.h"
#include "common/work_record.h"
#include "common/write_ahead_copy.h"
#include "users/user_base_paths.h"

namespace kt {

namespace {

std::string copyPathOf(ChangesOf owner) {
  return owner == ChangesOf::kUpgrade ? userBasePath(".upgrade.changes")
                                      : writeAheadCopyPath(userBasePath(kUsersFile));
}

std::string completedUpgradePath() { return userBasePath(".upgrade.completed"); }

// A whole copy is written again; one cut short while it was written (nothing
// of it was done) is dropped.
void complete(ChangesOf owner, const std::string& what, const std::function<void()>& afterRedo = {}) {
  const std::string copy = copyPathOf(owner);
  if (!env().fileStatus(copy)) return;
  const bool redone = redoWriteAheadCopy(copy, afterRedo);
  writeLine("An interrupted " + what + (redone ? " was completed." : " was undone.") + crlf(1));
}

}  // namespace

void writeUserBaseChanges(const InPlaceChanges& changes, ChangesOf owner, const std::function<void()>& onceRecorded) {
  changeInPlace(copyPathOf(owner), changes, onceRecorded);
}

void completeInterruptedChanges() {
  complete(ChangesOf::kAnyCommand, "change of the user base");
  // A dropped copy must leave no note: nobody was upgraded then, and the next UPGRADE still has
  // its work to do.
  complete(ChangesOf::kUpgrade, "UPGRADE", [] { writeWorkRecord(completedUpgradePath(), "UPGRADE\r\n"); });
}

bool takeCompletedUpgrade() {
  if (!readWorkRecord(completedUpgradePath())) return false;
  removeWorkRecord(completedUpgradePath());
  return true;
}

}  // namespace kt
