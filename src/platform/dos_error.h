#pragma once
// Unforeseen failures of the operating system, carried as the classic DOS BASIC
// run-time error numbers that the program's error trap prints.
#include <stdexcept>
#include <string>

namespace kt {

namespace dos_error {
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace dos_error

// The one error type of the platform layer. `code` is a DOS BASIC error number;
// `module` names the program module whose trap reports it when the failure is
// raised by shared services (empty: the trap of the running command's module).
// A failure of a call on a file or directory also carries what the call did,
// the path it worked on and the host's errno (0: none), for the sysop's note.
class DosError : public std::runtime_error {
 public:
  DosError(int code, const std::string& detail, std::string module = {})
      : std::runtime_error(detail), code_(code), module_(std::move(module)) {}
  int code() const { return code_; }
  const std::string& module() const { return module_; }
  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  int hostErrno() const { return hostErrno_; }

  DosError& setModule(std::string module) {
    module_ = std::move(module);
    return *this;
  }
  DosError& setPlace(std::string operation, std::string path, int hostErrno) {
    operation_ = std::move(operation);
    path_ = std::move(path);
    hostErrno_ = hostErrno;
    return *this;
  }

 private:
  int code_;
  std::string module_;
  std::string operation_;
  std::string path_;
  int hostErrno_ = 0;
};

// Maps a host errno value to its DOS BASIC error number (57 for anything unknown).
int dosErrorFromErrno(int errnoValue);

}  // namespace kt
