#pragma once
// For tests: another holder of a directory's exclusive lock (a descriptor of
// its own, as another run of ktool would hold it), until destroyed.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace kt::fixture {

class HeldDirectoryLock {
 public:
  explicit HeldDirectoryLock(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY)) {
    taken_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~HeldDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  HeldDirectoryLock(const HeldDirectoryLock&) = delete;
  HeldDirectoryLock& operator=(const HeldDirectoryLock&) = delete;
  bool taken() const { return taken_; }

 private:
  int fd_;
  bool taken_ = false;
};

}  // namespace kt::fixture
