// The lock keys of a Linux virtual console through its keyboard flags
// (KDGKBLED, KDSKBLED): the low three bits are the lock states (Scroll, Num,
// Caps), the next ones the defaults that a reset returns to; every bit but
// Scroll Lock's is written back as it was read.
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/console_lock_keys.h"
#include "platform/dos_error.h"
#include "platform/host_failure.h"

namespace kt {

namespace {

class ConsoleLockKeys : public LockKeys {
 public:
  ConsoleLockKeys(int fd, std::string device) : fd_(fd), device_(std::move(device)) {}
  ~ConsoleLockKeys() override { close(fd_); }

  bool scrollLock() override { return (flags() & K_SCROLLLOCK) != 0; }

  void setScrollLock(bool on) override {
    const unsigned char old = flags();
    const unsigned char changed = on ? (old | K_SCROLLLOCK) : (old & ~K_SCROLLLOCK);
    if (changed != old && ioctl(fd_, KDSKBLED, static_cast<unsigned long>(changed)) != 0)
      throwDosError(dos_error::kPermissionDenied, "set the keyboard flags of", device_, errno);
  }

 private:
  unsigned char flags() {
    char value = 0;
    if (ioctl(fd_, KDGKBLED, &value) != 0) throwDosError(dos_error::kDeviceIoError, "read the keyboard flags of", device_, errno);
    return static_cast<unsigned char>(value);
  }

  int fd_;
  std::string device_;
};

bool isVirtualConsole(int fd) {
  char type = 0;
  return ioctl(fd, KDGKBTYPE, &type) == 0;
}

// The console's keyboard flags may be read and changed through `fd`: the
// flags are written back unchanged to find out.
std::string whyFlagsAreOutOfReach(int fd, const std::string& device) {
  if (!isVirtualConsole(fd)) return device + " is no virtual console";
  char flags = 0;
  if (ioctl(fd, KDGKBLED, &flags) != 0 || ioctl(fd, KDSKBLED, static_cast<unsigned long>(static_cast<unsigned char>(flags))) != 0)
    return device + ": " + std::strerror(errno);
  return {};
}

class LinuxConsoleKeyboard : public ConsoleKeyboard {
 public:
  LockKeysOpening openLockKeys() override {
    const char* named = std::getenv("KTOOL_CONSOLE");
    if (named != nullptr && *named != '\0') return openDevice(named);
    LockKeysOpening own = openDevice("/dev/tty");
    if (!own.keys) own.whyNot = "the terminal is no virtual console and KTOOL_CONSOLE names none";
    return own;
  }

 private:
  static LockKeysOpening openDevice(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {nullptr, device + ": " + std::strerror(errno)};
    std::string whyNot = whyFlagsAreOutOfReach(fd, device);
    if (!whyNot.empty()) {
      close(fd);
      return {nullptr, whyNot};
    }
    return {std::make_unique<ConsoleLockKeys>(fd, device), {}};
  }
};

}  // namespace

template <>
ConsoleKeyboard& realService<ConsoleKeyboard>() {
  static LinuxConsoleKeyboard keyboard;
  return keyboard;
}

}  // namespace kt
