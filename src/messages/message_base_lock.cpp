/*
 * Hands the caller a held lock on a message base already brought to completion.
 */
#include "messages/message_base_lock.h"

#include "common/system_config.h"
#include "messages/message_base_changes.h"
#include "platform/env.h"

namespace kt {

std::optional<FamilyLock> lockMessageBase() {
  const std::string& directory = systemConfig().msgBasePath;
  if (!env().directoryExists(directory)) return std::nullopt;
  FamilyLock lock(directory, "the message base");
  // Must follow the lock: another run's change still under way could pass for an interrupted one.
  completeInterruptedMessageBaseChange();
  return lock;
}

}  // namespace kt
