#include "platform/removed_at_exit.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "platform/env.h"

namespace kt {

namespace {

// Fixed slots, so that a signal handler can walk them: a slot's path is
// complete before it is marked in use, and unmarked before it changes.
struct Slot {
  volatile sig_atomic_t inUse = 0;
  char hostPath[4096] = {};
};
std::array<Slot, 16> slots;

// The host path, or nothing when the drive map cannot reach it (then there
// is nothing to remove either).
std::string hostPathOf(const std::string& path) {
  try {
    std::string host = env().hostPath(path);
    // The current directory may change before the end (an external utility runs elsewhere).
    if (!host.empty() && host[0] != '/') {
      char directory[4096];
      if (::getcwd(directory, sizeof directory) == nullptr) return {};
      host = std::string(directory) + "/" + host;
    }
    return host;
  } catch (const DosError&) {
    return {};
  }
}

Slot* slotOf(const std::string& hostPath) {
  for (Slot& slot : slots)
    if (slot.inUse && hostPath == slot.hostPath) return &slot;
  return nullptr;
}

}  // namespace

void removeAtExit(const std::string& path) {
  const std::string host = hostPathOf(path);
  if (host.empty() || host.size() >= sizeof(Slot::hostPath) || slotOf(host) != nullptr) return;
  for (Slot& slot : slots) {
    if (slot.inUse) continue;
    std::memcpy(slot.hostPath, host.c_str(), host.size() + 1);
    slot.inUse = 1;
    return;
  }
}

void forgetAtExit(const std::string& path) {
  if (Slot* slot = slotOf(hostPathOf(path))) slot->inUse = 0;
}

void removeMarkedFiles() { removeMarkedFilesFromSignal(); }

void removeMarkedFilesFromSignal() {
  for (Slot& slot : slots) {
    if (!slot.inUse) continue;
    ::unlink(slot.hostPath);
    slot.inUse = 0;
  }
}

}  // namespace kt
