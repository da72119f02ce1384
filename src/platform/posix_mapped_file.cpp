#include "platform/posix_mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_failure.h"
#include "platform/mapped_read_guard.h"

namespace kt {

namespace {

// The pages are mapped as they are first read (the system maps a run of
// cached pages around each fault), not all when the mapping is made: a
// rewrite then starts writing its new files at once, and the mapping is done
// while the disk takes what was written.
constexpr int kMapFlags = MAP_PRIVATE;

// Keeps the file open to see its length later: a file cut inside its last
// page reads as zeros there without any fault.
class PosixMapping : public MappedFile {
 public:
  PosixMapping(void* address, std::size_t size, int fd)
      : address_(address), size_(size), fd_(fd), guard_(guardMappedRange(address, size)) {}
  ~PosixMapping() override {
    unguardMappedRange(guard_);
    ::munmap(address_, size_);
    ::close(fd_);
  }
  PosixMapping(const PosixMapping&) = delete;
  PosixMapping& operator=(const PosixMapping&) = delete;

  const char* data() const override { return static_cast<const char*>(address_); }
  std::size_t size() const override { return size_; }
  bool wasCut() const override {
    struct stat info;
    if (mappedRangeWasCut(guard_)) return true;
    return ::fstat(fd_, &info) != 0 || static_cast<std::size_t>(info.st_size) < size_;
  }

 private:
  void* address_;
  std::size_t size_;
  int fd_;
  int guard_;
};

// An empty file (nothing to map) or a file read into memory where mapping is
// not possible.
class HeldBytes : public MappedFile {
 public:
  explicit HeldBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* data() const override { return bytes_.data(); }
  std::size_t size() const override { return bytes_.size(); }
  bool wasCut() const override { return false; }  // read whole, or found short and kept so

 private:
  std::string bytes_;
};

std::string readWhole(int fd, std::size_t size, const std::string& name) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throwDosError(dosErrorFromErrno(errno), "read", name, errno);
    }
    if (got == 0) break;  // shortened meanwhile
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

std::unique_ptr<MappedFile> mapPosixFile(int fd, const std::string& name) {
  struct stat info;
  if (::fstat(fd, &info) != 0) throwDosError(dosErrorFromErrno(errno), "map", name, errno);
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size == 0) return std::make_unique<HeldBytes>(std::string());
  void* address = ::mmap(nullptr, size, PROT_READ, kMapFlags, fd, 0);
  if (address != MAP_FAILED) {
    const int kept = ::dup(fd);
    if (kept >= 0) return std::make_unique<PosixMapping>(address, size, kept);
    const int error = errno;
    ::munmap(address, size);
    throwDosError(dosErrorFromErrno(error), "map", name, error);
  }
  // File systems without mapping support refuse with ENODEV (or EINVAL);
  // their files are read instead. Other failures are failures.
  if (errno == ENODEV || errno == EINVAL) return std::make_unique<HeldBytes>(readWhole(fd, size, name));
  throwDosError(dosErrorFromErrno(errno), "map", name, errno);
}

}  // namespace kt
