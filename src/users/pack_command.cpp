// PACK: rewrites the user base without the deleted users (those not protected
// by "No-Kill"), keeping the four files linked to each other.
#include "bbsfiles/user_files.h"
#include "common/file_helpers.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "users/pack_user_base.h"
#include "users/user_base_image.h"
#include "users/user_base_links.h"
#include "users/user_base_lock.h"
#include "users/user_base_paths.h"
#include "users/user_base_rewrite.h"
#include "users/user_commands.h"

namespace kt {

namespace {

// The space the backups take while the new files are written.
std::int64_t spaceNeeded() {
  // Adds up the present lengths of the four files; one that is missing counts as 0 here, and
  // whether it may be missing is decided later by requireFile.
  std::int64_t needed = 0;
  for (const char* name : {kUsersFile, kExtraUsersFile, kLastReadFile, kNameIndexFile}) {
    std::string path = userBasePath(name);
    if (fileExists(path)) needed += static_cast<std::int64_t>(env().fileLength(path));
  }
  return needed;
}

void requireFile(const char* name, const char* shownName) {
  if (!fileExists(userBasePath(name)))
    throw DosError(dos_error::kFileNotFound, std::string(shownName) + " not found", "USERS");
}

}  // namespace

// KILL calls this while its own FamilyLock is still in scope, so holdUserBase has to work when the
// same run already holds the user base.
void packCommand(const std::string&) {
  writeHeading("Packing User Base");
  const FamilyLock userBase = holdUserBase();
  const std::int64_t needed = spaceNeeded();
  const std::int64_t freeBytes = diskSpaceOfPath(systemConfig().bbsDir).freeBytes;
  // Free space must exceed the need: with 5000 bytes needed, exactly 5000 free is refused. Nothing
  // has been written at this point.
  if (!(freeBytes > needed)) {
    writeLine("Insufficient disk space." + crlf(1));
    writeLine("Space available:" + defaultNumberText(freeBytes) + crlf(1));
    writeLine("Space required:" + defaultNumberText(needed) + crlf(1));
    return;
  }
  requireFile(kUsersFile, "USERS.BBS");
  requireFile(kExtraUsersFile, "KUSERS.BBS");

  // The order of the members is the order of the appenders in write: out[0] users, out[1] extended
  // records, out[2] last reads, out[3] name index. Change both together.
  const RewritePlan plan = userBaseRewrite(
      "PACK",
      {userBaseMember(kUsersFile, kUsersBackup), userBaseMember(kExtraUsersFile, kExtraUsersBackup),
       userBaseMember(kLastReadFile, kLastReadBackup), userBaseMember(kNameIndexFile, kNameIndexBackup)},
      Backups::kRemove);
  // These variables carry results between the steps below, which capture them by reference: read
  // fills the images and the scan, write uses them and sets removed, and the closing message
  // prints it.
  RecordImage<UserRecord> users;
  RecordImage<ExtraUserRecord> extras;
  UserLinkScan scan;
  std::int64_t removed = 0;
  const auto read = [&] {
    users = RecordImage<UserRecord>::load(userBasePath(kUsersFile));
    extras = RecordImage<ExtraUserRecord>::load(userBasePath(kExtraUsersFile));
    scan = scanUserLinks(users, extras.count());
    // Only the users that stay are counted against the capacity, since the removed ones take no
    // place in the new files.
    checkUserCapacity(scan.kept);
    return true;
  };
  const auto write = [&](std::vector<FileAppender>& out) {
    const auto lastReads = RecordImage<LastReadRecord>::load(userBasePath(kLastReadFile));
    removed = writePackedUserBase({scan.users, users, extras, lastReads}, {out[0], out[1], out[2], out[3]});
    // The checks stand inside write, so an error from one of them leaves this step before it has
    // returned.
    users.requireWhole();
    extras.requireWhole();
    lastReads.requireWhole();
  };
  rewriteThroughBackups(
      plan, {read, write, [&] { writeLine("Number Of Users Removed:" + defaultNumberText(removed) + crlf(1)); }});
  writeLine(crlf(1));
}

}  // namespace kt
