/*
 * Writes one record per user to each of the three outputs in a single pass, so the loop counter is
 * the position in all of them and becomes the new link in both directions. The old extended record
 * is copied only if its link is proven; otherwise a fresh one takes its place.
 */
#include "users/recover_user_base.h"

#include <optional>

#include "common/output_channel.h"
#include "users/user_base_read_ahead.h"
#include "users/user_base_run_copier.h"

namespace kt {

namespace {

// The bytes of the user's extended record when its link proves right.
std::optional<std::string_view> provenExtra(const UserRecord& user, const RecordImage<ExtraUserRecord>& extras) {
  const std::int16_t index = user.extraIndex();
  // This test has to come before bytesOf, because the index is read from the file and may be -1 or
  // past the end.
  if (!extras.holdsWhole(index)) return std::nullopt;
  const std::string_view extra = extras.bytesOf(index);
  if (pstringChars(extra, 0, 35) != user.nameChars()) return std::nullopt;
  return extra;
}

}  // namespace

void writeRecoveredUserBase(const RecoverInput& in, const RecoverOutput& out) {
  // The extended records lie in any order: each is fetched a few users ahead.
  RecordsReadAhead users(in.users, in.userCount, [&](const UserRecord& user) { in.extras.prefetch(user.extraIndex()); });
  RecordRunCopier<LastReadRecord> lastReads(in.lastReads, out.lastReads);
  for (std::int64_t i = 0; i < in.userCount; ++i) {
    UserRecord& user = users.read(i);
    const std::optional<std::string_view> proven = provenExtra(user, in.extras);
    ExtraUserRecord& extra =
        out.extras.appendRecordInPlace<ExtraUserRecord>(proven ? *proven : newExtraRecord().bytes());
    if (!proven) {
      // With the user's name in it, the fresh record will prove its link on a later RECOVER.
      extra.setNameField(user.nameField());
      writeLine("Recovered " + user.name() + crlf(1));
    }
    const auto index = static_cast<std::int16_t>(i);
    user.setExtraIndex(index);
    extra.setUserIndex(index);
    out.users.append(user.bytes());
    // Blank records pass through the same copier as copied ones, which keeps them in user order.
    if (in.lastReads.holdsWhole(i))
      lastReads.copy(i);
    else
      lastReads.append(LastReadRecord().bytes());
  }
  lastReads.flush();
}

}  // namespace kt
