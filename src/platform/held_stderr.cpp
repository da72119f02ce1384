/*
 * Switches descriptor 2 between the terminal and an unlinked temporary file, so code that writes
 * to standard error needs no change. The constructor saves the terminal's descriptor and starts
 * holding; pause and hold may then alternate until release copies the file out and closes both.
 * While both members are -1, these calls do nothing.
 */
#include "platform/held_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kt {

namespace {

int heldFile() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/ktool-stderr-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());  // gone with the program, however it ends
  return fd;
}

}  // namespace

HeldStderr::HeldStderr() {
  if (::isatty(STDERR_FILENO) != 1) return;
  held_ = heldFile();
  if (held_ < 0) return;
  terminal_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (terminal_ < 0) {
    ::close(held_);
    held_ = -1;
    return;
  }
  hold();
}

HeldStderr::~HeldStderr() { release(); }

void HeldStderr::pause() {
  if (terminal_ >= 0) ::dup2(terminal_, STDERR_FILENO);
}

void HeldStderr::hold() {
  if (held_ >= 0) ::dup2(held_, STDERR_FILENO);
}

void HeldStderr::release() {
  if (terminal_ < 0) return;
  ::dup2(terminal_, STDERR_FILENO);
  char buffer[4096];
  off_t offset = 0;
  // The notes moved the shared file position to the end, so the copy reads from an offset of its
  // own.
  for (ssize_t got; (got = ::pread(held_, buffer, sizeof buffer, offset)) > 0; offset += got) {
    for (ssize_t done = 0; done < got;) {
      const ssize_t written = ::write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(got - done));
      if (written <= 0) break;
      done += written;
    }
  }
  ::close(held_);
  ::close(terminal_);
  // Makes the destructor's release a no-op after an explicit one.
  held_ = terminal_ = -1;
}

}  // namespace kt
