#include "platform/posix_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

#include "platform/dos_error.h"
#include "platform/host_failure.h"

namespace kt {

namespace {

// A flock belongs to an open file description: a second descriptor of the
// same directory in this process would wait for the first. So each directory
// is locked once, and later holders only count.
struct HeldLock {
  int fd = -1;
  int holders = 0;
};

using DirectoryId = std::pair<dev_t, ino_t>;

std::map<DirectoryId, HeldLock>& heldLocks() {
  static std::map<DirectoryId, HeldLock> locks;
  return locks;
}

class PosixDirectoryLock : public DirectoryLock {
 public:
  explicit PosixDirectoryLock(DirectoryId id) : id_(id) {}
  ~PosixDirectoryLock() override {
    auto found = heldLocks().find(id_);
    if (found == heldLocks().end() || --found->second.holders > 0) return;
    ::close(found->second.fd);  // closing the last descriptor frees the lock
    heldLocks().erase(found);
  }

 private:
  DirectoryId id_;
};

}  // namespace

std::unique_ptr<DirectoryLock> tryLockHostDirectory(const std::string& hostDir, const std::string& name) {
  const int fd = ::open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throwDosError(dosErrorFromErrno(errno), "lock", name, errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throwDosError(dosErrorFromErrno(error), "lock", name, error);
  }
  const DirectoryId id{info.st_dev, info.st_ino};
  auto held = heldLocks().find(id);
  if (held != heldLocks().end()) {
    ::close(fd);
    ++held->second.holders;
    return std::make_unique<PosixDirectoryLock>(id);
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    ::close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    throwDosError(dosErrorFromErrno(error), "lock", name, error);
  }
  heldLocks()[id] = HeldLock{fd, 1};
  return std::make_unique<PosixDirectoryLock>(id);
}

}  // namespace kt
