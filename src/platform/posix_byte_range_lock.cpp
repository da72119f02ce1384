/*
 * Opens a fresh descriptor for each lock, waits on it until the byte range is free, then gives it
 * to an object that unlocks by closing it, in release() or else in the destructor.
 */
#include "platform/posix_byte_range_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/host_failure.h"

namespace kt {

namespace {

class PosixByteRangeLock : public ByteRangeLock {
 public:
  PosixByteRangeLock(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~PosixByteRangeLock() override {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor frees the lock
  }
  void release() override {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before the close, so that the destructor cannot close a number the system may have
    // handed out again.
    fd_ = -1;
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) throwDosError(dosErrorFromErrno(errno), "close", name_, errno);
  }

 private:
  int fd_;
  std::string name_;
};

}  // namespace

std::unique_ptr<ByteRangeLock> lockHostFileBytes(const std::string& hostPath, const std::string& name,
                                                 std::uint64_t offset, std::uint64_t length) {
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throwDosError(dosErrorFromErrno(errno), "lock", name, errno);
  // Zeroed because the kernel refuses an open-file-description lock with EINVAL unless l_pid is 0.
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = static_cast<off_t>(offset);
  // A length of 0 reaches to the end of the file, however far it grows.
  range.l_len = static_cast<off_t>(length);
  while (::fcntl(fd, F_OFD_SETLKW, &range) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    ::close(fd);
    throwDosError(dosErrorFromErrno(error), "lock", name, error);
  }
  return std::make_unique<PosixByteRangeLock>(fd, name);
}

}  // namespace kt
