#include "platform/posix_mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_failure.h"

namespace kt {

namespace {

// The pages are mapped when the mapping is made, in one pass, rather than one
// fault at a time as they are first touched: the callers read whole files.
constexpr int kMapFlags = MAP_PRIVATE | MAP_POPULATE;

class PosixMapping : public MappedFile {
 public:
  PosixMapping(void* address, std::size_t size) : address_(address), size_(size) {}
  ~PosixMapping() override { ::munmap(address_, size_); }
  PosixMapping(const PosixMapping&) = delete;
  PosixMapping& operator=(const PosixMapping&) = delete;

  const char* data() const override { return static_cast<const char*>(address_); }
  std::size_t size() const override { return size_; }

 private:
  void* address_;
  std::size_t size_;
};

// An empty file (nothing to map) or a file read into memory where mapping is
// not possible.
class HeldBytes : public MappedFile {
 public:
  explicit HeldBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  const char* data() const override { return bytes_.data(); }
  std::size_t size() const override { return bytes_.size(); }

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
  if (address != MAP_FAILED) return std::make_unique<PosixMapping>(address, size);
  // File systems without mapping support refuse with ENODEV (or EINVAL);
  // their files are read instead. Other failures are failures.
  if (errno == ENODEV || errno == EINVAL) return std::make_unique<HeldBytes>(readWhole(fd, size, name));
  throwDosError(dosErrorFromErrno(errno), "map", name, errno);
}

}  // namespace kt
