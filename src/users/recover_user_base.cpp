#include "users/recover_user_base.h"

#include <optional>

#include "common/output_channel.h"

namespace kt {

namespace {

// The user's extended record when its link proves right.
std::optional<ExtraUserRecord> provenExtra(const UserRecord& user, const RecordImage<ExtraUserRecord>& extras) {
  const std::int16_t index = user.extraIndex();
  if (!extras.holdsWhole(index)) return std::nullopt;
  ExtraUserRecord extra = extras.read(index);
  if (extra.name() != user.name()) return std::nullopt;
  return extra;
}

}  // namespace

void writeRecoveredUserBase(const RecoverInput& in, const RecoverOutput& out) {
  // The extended records lie in any order: each is fetched a few users ahead.
  RecordsReadAhead users(in.users, in.userCount, [&](const UserRecord& user) { in.extras.prefetch(user.extraIndex()); });
  RecordRunCopier<LastReadRecord> lastReads(in.lastReads, out.lastReads);
  for (std::int64_t i = 0; i < in.userCount; ++i) {
    UserRecord& user = users.read(i);
    ExtraUserRecord extra;
    if (auto proven = provenExtra(user, in.extras)) {
      extra = *proven;
    } else {
      extra = newExtraRecord();
      extra.setNameField(user.nameField());
      writeLine("Recovered " + user.name() + crlf(1));
    }
    const auto index = static_cast<std::int16_t>(i);
    user.setExtraIndex(index);
    extra.setUserIndex(index);
    out.users.append(user.bytes());
    out.extras.append(extra.bytes());
    if (in.lastReads.holdsWhole(i))
      lastReads.copy(i);
    else
      lastReads.append(LastReadRecord().bytes());
  }
  lastReads.flush();
}

}  // namespace kt
