/*
 * Translates a host errno value into a DOS BASIC error number by searching a constant table from
 * the top. Several errno values may share one number, and a value outside the table gets the
 * device I/O error.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace kt {

namespace {

// One row of the table. The first match wins, so a second row for the same errnoValue would have
// no effect.
struct ErrnoMapping {
  int errnoValue;
  int dosCode;
};

// One table for the whole program: the host's error conditions as the DOS
// BASIC run-time errors the BBS's own tools report for the same situation.
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, dos_error::kFileNotFound},
    {ENOTDIR, dos_error::kPathNotFound},
    {ELOOP, dos_error::kPathNotFound},
    {EEXIST, dos_error::kFileAlreadyExists},
    {ENOTEMPTY, dos_error::kPathFileAccessError},
    {ENOSPC, dos_error::kDiskFull},
    {EDQUOT, dos_error::kDiskFull},
    {EFBIG, dos_error::kDiskFull},
    {EACCES, dos_error::kPermissionDenied},
    {EPERM, dos_error::kPermissionDenied},
    {EROFS, dos_error::kPermissionDenied},
    {EMFILE, dos_error::kTooManyFiles},
    {ENFILE, dos_error::kTooManyFiles},
    {EBADF, dos_error::kBadFileNumber},
    {EIO, dos_error::kDeviceIoError},
    {ENAMETOOLONG, dos_error::kBadFileName},
    {EINVAL, dos_error::kBadFileName},
    {EILSEQ, dos_error::kBadFileName},
    {ENXIO, dos_error::kDeviceUnavailable},
    {ENODEV, dos_error::kDeviceUnavailable},
    {ENOMEDIUM, dos_error::kDiskNotReady},
    {EBUSY, dos_error::kPathFileAccessError},
    {ETXTBSY, dos_error::kPathFileAccessError},
    {EISDIR, dos_error::kPathFileAccessError},
    {EXDEV, dos_error::kPathFileAccessError},
};

}  // namespace

// For example ENOSPC, EDQUOT and EFBIG all give 61, disk full. The value is passed in, so the
// caller has to take it from errno before another call changes it.
int dosErrorFromErrno(int errnoValue) {
  for (const ErrnoMapping& mapping : kErrnoTable) {
    if (mapping.errnoValue == errnoValue) return mapping.dosCode;
  }
  return dos_error::kDeviceIoError;
}

}  // namespace kt
