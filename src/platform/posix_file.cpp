/*
 * Wraps a host descriptor as a File whose transfers carry their own offsets, so reads and writes
 * do not depend on a shared file position. Operations first check that the descriptor is open and,
 * for changes, that the mode allows writing; system errors are turned into DOS errors that carry
 * the file's name. Kernel leases serve two further purposes: a read lease probes for writers
 * elsewhere, and a write lease, held from takeTurn() to endTurn() or close(), gives one holder its
 * turn at the file.
 */
#include "platform/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/host_failure.h"

namespace kt {

namespace {

class PosixFile : public File {
 public:
  PosixFile(int fd, std::string name, OpenMode mode) : fd_(fd), name_(std::move(name)), mode_(mode) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  // Returns fewer bytes than asked only when the file ends first. After a short transfer the rest
  // is asked for: 10 bytes at offset 100 of which 4 arrive leave 6 to read at 104.
  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    requireOpen("read");
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        throwDosError(dosErrorFromErrno(errno), "read", name_, errno);
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  void writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    requireWritable("write");
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
      // In append mode the file is opened with O_APPEND: every write lands at the end.
      ssize_t put = ::pwrite(fd_, bytes + done, count - done, static_cast<off_t>(offset + done));
      if (put < 0) {
        if (errno == EINTR) continue;
        throwDosError(dosErrorFromErrno(errno), "write", name_, errno);
      }
      // No progress without an error would loop forever, so it is reported as a full disk.
      if (put == 0) throwDosError(dos_error::kDiskFull, "write", name_);
      done += static_cast<std::size_t>(put);
    }
  }

  void append(const void* data, std::size_t count) override {
    requireWritable("append");
    // The 0 is a placeholder, since O_APPEND makes Linux ignore the offset; in other writable
    // modes the current length is the place to write.
    writeAt(mode_ == OpenMode::kAppend ? 0 : length(), data, count);
  }

  std::uint64_t length() override {
    requireOpen("length");
    struct stat info;
    if (::fstat(fd_, &info) != 0) throwDosError(dosErrorFromErrno(errno), "length", name_, errno);
    return static_cast<std::uint64_t>(info.st_size);
  }

  FileStatus status() override {
    requireOpen("status");
    struct stat info;
    if (::fstat(fd_, &info) != 0) throwDosError(dosErrorFromErrno(errno), "status", name_, errno);
    return fileStatusOf(info);
  }

  bool openForWritingElsewhere() override {
    // Linux grants a read lease only on a descriptor opened read-only, so other modes answer false
    // without asking.
    if (fd_ < 0 || mode_ != OpenMode::kRead) return false;
    // A read lease is granted only while no descriptor anywhere has the file
    // open for writing; it is given back at once.
    if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0) {
      ::fcntl(fd_, F_SETLEASE, F_UNLCK);
      return false;
    }
    // EAGAIN means a conflicting open; other errors, such as a file system without leases, say
    // nothing about writers and count as no.
    return errno == EAGAIN;
  }

  // A write lease is granted only while nobody else has the file open, so holding it is the turn.
  // False means no turn was obtained, and the caller holds nothing.
  bool takeTurn() override {
    if (fd_ < 0 || mode_ == OpenMode::kRead) return false;
    // Must come before the lease is taken, as a break signal could arrive as soon as it is held.
    ignoreLeaseBreakSignal();
    for (int look = 0; look < kTurnLooks; ++look) {
      if (::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0) {
        leased_ = true;
        return true;
      }
      if (errno != EAGAIN && errno != EBUSY) return false;  // no leases here, or not ours to take
      struct timespec pause {0, kTurnPauseNanoseconds};
      ::nanosleep(&pause, nullptr);
    }
    return false;
  }

  void endTurn() override {
    if (!leased_) return;
    leased_ = false;
    ::fcntl(fd_, F_SETLEASE, F_UNLCK);
  }

  void truncate(std::uint64_t length) override {
    requireWritable("truncate");
    while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
      if (errno != EINTR) throwDosError(dosErrorFromErrno(errno), "truncate", name_, errno);
    }
  }

  void startWriteback() override {
    if (fd_ >= 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);  // advice only: a failure shows in sync()
  }

  // Flushes the data and what is needed to read it back, such as a new length; the modification
  // time may stay unwritten, which is what syncWithStamp() adds.
  void sync() override {
    requireOpen("sync");
    while (::fdatasync(fd_) != 0) {
      if (errno != EINTR) throwDosError(dosErrorFromErrno(errno), "sync", name_, errno);
    }
  }

  void syncWithStamp() override {
    requireOpen("sync");
    while (::fsync(fd_) != 0) {
      if (errno != EINTR) throwDosError(dosErrorFromErrno(errno), "sync", name_, errno);
    }
  }

  // Unlike the destructor, this reports a failing close. A second call does nothing.
  void close() override {
    if (fd_ < 0) return;
    endTurn();
    int fd = fd_;
    // Cleared before the close, so that a throw below cannot lead the destructor to close the same
    // number again, by then perhaps another file's.
    fd_ = -1;
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) throwDosError(dosErrorFromErrno(errno), "close", name_, errno);
  }

 private:
  void requireOpen(const char* what) {
    if (fd_ < 0) throwDosError(dos_error::kBadFileNumber, what, name_);
  }
  void requireWritable(const char* what) {
    requireOpen(what);
    if (mode_ == OpenMode::kRead) throwDosError(dos_error::kBadFileMode, what, name_);
  }

  // Another program's open of a leased file makes the kernel tell the holder
  // with SIGIO, whose default ends the program; the turn is given back at once
  // anyway, so the signal is not needed.
  static void ignoreLeaseBreakSignal() {
    // The static initializer runs once per process, and a SIGIO handler installed by other code is
    // left in place.
    static const bool ignored = [] {
      struct sigaction current {};
      if (::sigaction(SIGIO, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGIO, SIG_IGN);
      return true;
    }();
    (void)ignored;
  }

  static constexpr int kTurnLooks = 250;
  static constexpr long kTurnPauseNanoseconds = 200'000;  // 50 ms in all

  // -1 once close() has run; the checks above rely on it.
  int fd_;
  std::string name_;
  OpenMode mode_;
  bool leased_ = false;
};

}  // namespace

FileStatus fileStatusOf(const struct stat& info) {
  FileStatus status;
  status.size = static_cast<std::uint64_t>(info.st_size);
  // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
  // 2,000,000,005.
  status.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  status.changedNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
  status.device = static_cast<std::uint64_t>(info.st_dev);
  status.inode = static_cast<std::uint64_t>(info.st_ino);
  return status;
}

std::unique_ptr<File> makePosixFile(int fd, std::string name, OpenMode mode) {
  return std::make_unique<PosixFile>(fd, std::move(name), mode);
}

}  // namespace kt
