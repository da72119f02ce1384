#include "platform/mapped_read_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace kt {

namespace {

constexpr int kSlots = 64;
constexpr std::uintptr_t kReserved = 1;  // a slot being filled in

// Read by the signal handler: lock-free atomics only.
struct Slot {
  std::atomic<std::uintptr_t> start{0};  // 0: free
  std::atomic<std::size_t> size{0};
  std::atomic<bool> cut{false};
};

Slot slots[kSlots];
struct sigaction previousAction;
std::once_flag installed;

void restorePrevious() { ::sigaction(SIGBUS, &previousAction, nullptr); }

void onBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Slot& slot : slots) {
    const std::uintptr_t start = slot.start.load();
    if (start <= kReserved || address < start || address >= start + slot.size.load()) continue;
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
    // The read is done again on return and finds zeros.
    if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) break;
    slot.cut.store(true);
    return;
  }
  // Not a guarded read: the fault ends the program as it would without the guard.
  restorePrevious();
  if (previousAction.sa_flags & SA_SIGINFO) {
    if (previousAction.sa_sigaction) previousAction.sa_sigaction(signal, info, context);
  }
}

void install() {
  struct sigaction action {};
  action.sa_sigaction = onBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previousAction);
}

}  // namespace

int guardMappedRange(const void* start, std::size_t size) {
  std::call_once(installed, install);
  for (int i = 0; i < kSlots; ++i) {
    std::uintptr_t expected = 0;
    if (!slots[i].start.compare_exchange_strong(expected, kReserved)) continue;
    slots[i].size.store(size);
    slots[i].cut.store(false);
    slots[i].start.store(reinterpret_cast<std::uintptr_t>(start));
    return i;
  }
  return -1;
}

void unguardMappedRange(int slot) {
  if (slot >= 0) slots[slot].start.store(0);
}

bool mappedRangeWasCut(int slot) { return slot >= 0 && slots[slot].cut.load(); }

}  // namespace kt
