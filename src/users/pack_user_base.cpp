#include "users/pack_user_base.h"

namespace kt {

std::int64_t writePackedUserBase(const PackInput& in, const PackOutput& out) {
  constexpr std::int64_t kPrefetchAhead = 4;
  std::int64_t kept = 0;
  for (std::int64_t i = 0; i < in.userCount; ++i) {
    if (i + kPrefetchAhead < in.userCount) in.extras.prefetch(in.users.read(i + kPrefetchAhead).extraIndex());
    UserRecord user = in.users.read(i);
    if (user.isRemovable()) continue;
    ExtraUserRecord extra = in.extras.read(user.extraIndex());
    user.setExtraIndex(static_cast<std::int16_t>(kept));
    extra.setUserIndex(static_cast<std::int16_t>(kept));
    out.users.append(user.bytes());
    out.extras.append(extra.bytes());
    out.lastReads.appendRecord(in.lastReads.bytesOf(i), LastReadRecord::kSize);
    out.nameIndex.append(nameIndexFor(user, extra).bytes());
    ++kept;
  }
  return in.userCount - kept;
}

}  // namespace kt
