// RECOVER: repairs the links between USERS.BBS and KUSERS.BBS, putting
// KUSERS.BBS and LASTREAD.BBS into user order and giving every user whose link
// is broken a fresh extended record. The old files stay as ".bak" backups.
#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "users/recover_user_base.h"
#include "users/user_base_image.h"
#include "users/user_base_links.h"
#include "users/user_base_lock.h"
#include "users/user_base_paths.h"
#include "users/user_base_rewrite.h"
#include "users/user_commands.h"

namespace kt {

void recoverCommand(const std::string&) {
  writeHeading("Recovering User Base");
  // Taken before the files are looked for, so the check and the rewrite happen under one hold of
  // the user base.
  const FamilyLock userBase = holdUserBase();
  const struct {
    const char* name;
    const char* shown;
  } required[] = {{kUsersFile, "USERS.BBS"}, {kExtraUsersFile, "KUSERS.BBS"}, {kLastReadFile, "LASTREAD.BBS"}};
  // Stops at the first missing file, names it and notes a refusal, with nothing rewritten.
  // LASTREAD.BBS is required as well, which PACK does not ask for.
  for (const auto& file : required) {
    if (!fileExists(userBasePath(file.name))) {
      writeLine(systemConfig().bbsDir + file.shown + " not found." + crlf(1));
      noteRefusal();
      return;
    }
  }

  // The member order fixes what out[0], out[1] and out[2] mean in write. The name index is not a
  // member, so this plan writes no new one.
  const RewritePlan plan = userBaseRewrite("RECOVER",
                                           {userBaseMember(kUsersFile, kUsersBackup),
                                            userBaseMember(kExtraUsersFile, kExtraUsersBackup),
                                            userBaseMember(kLastReadFile, kLastReadBackup)},
                                           Backups::kKeep);
  // Declared outside the steps because read loads it and write still needs it; the other two
  // images are used by write alone and live there.
  RecordImage<UserRecord> users;
  const auto read = [&] {
    users = RecordImage<UserRecord>::load(userBasePath(kUsersFile));
    // RECOVER drops nobody, so the full number of users must fit, deleted ones included.
    checkUserCapacity(users.count());
    return true;
  };
  const auto write = [&](std::vector<FileAppender>& out) {
    const auto extras = RecordImage<ExtraUserRecord>::load(userBasePath(kExtraUsersFile));
    const auto lastReads = RecordImage<LastReadRecord>::load(userBasePath(kLastReadFile));
    writeRecoveredUserBase({users.count(), users, extras, lastReads}, {out[0], out[1], out[2]});
    users.requireWhole();
    extras.requireWhole();
    lastReads.requireWhole();
  };
  // The third step is empty, as there is no count to report: after a successful run this function
  // has written only its heading.
  rewriteThroughBackups(plan, {read, write, {}});
}

}  // namespace kt
