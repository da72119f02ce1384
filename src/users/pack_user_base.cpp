/*
 * Makes one pass over the users and appends the records of each one that stays. The number kept so
 * far is also the position of the next record written, so it serves as the new link in both
 * directions. Flushing the run copier ends the work, after the last copy.
 */
#include "users/pack_user_base.h"

#include "users/user_base_read_ahead.h"
#include "users/user_base_run_copier.h"

namespace kt {

std::int64_t writePackedUserBase(const PackInput& in, const PackOutput& out) {
  // The extended records lie in any order: each is fetched a few users ahead.
  RecordsReadAhead users(in.users, in.userCount, [&](const UserRecord& user) { in.extras.prefetch(user.extraIndex()); });
  RecordRunCopier<LastReadRecord> lastReads(in.lastReads, out.lastReads);
  std::int64_t kept = 0;
  for (std::int64_t i = 0; i < in.userCount; ++i) {
    UserRecord& user = users.read(i);
    // From the first skipped user on, kept lags behind i: with user 1 of 0, 1, 2 removable, user 2
    // is renumbered to 1.
    if (user.isRemovable()) continue;
    ExtraUserRecord& extra = out.extras.appendRecordInPlace<ExtraUserRecord>(in.extras.bytesOf(user.extraIndex()));
    user.setExtraIndex(static_cast<std::int16_t>(kept));
    extra.setUserIndex(static_cast<std::int16_t>(kept));
    out.users.append(user.bytes());
    lastReads.copy(i);
    out.nameIndex.append(nameIndexFor(user, extra).bytes());
    ++kept;
  }
  lastReads.flush();
  return in.userCount - kept;
}

}  // namespace kt
