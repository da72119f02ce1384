#pragma once
// File services shared by the commands. None of them ends the program: each
// reports failure through its result (copyFileOrThrow: through DosError).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/env.h"

namespace kt {

// True when a directory search for the pattern completes without a device or
// path error, whether or not anything matches.
bool pathProbe(const std::string& spec);

struct FileInfo {
  std::int64_t size = -1;  // -1: not found (the other fields are then unset)
  std::string shortDate;   // DD-Mon-YY
  std::int32_t dayNumber = 0;
  std::string timeText;  // HH:MM:SS
  std::int32_t secondsOfDay = 0;
};
// Hidden, system and directory entries included.
FileInfo fileInfo(const std::string& path);

struct FileTimes {
  std::string dateText;  // MM-DD-YYYY
  std::string timeText;  // hours, ":", two-digit minutes, ":", two-digit seconds
  int error = 0;         // -1 when the file cannot be opened
};
FileTimes getFileTimes(const std::string& path);
// Returns 0, or -1 when the file cannot be opened.
int setFileTimes(const std::string& path, const std::string& dateText, const std::string& timeText);

// Closes and drops an open file whose last writes no longer matter (a failure
// is being handled already): a failure to close is not reported.
void closeQuietly(std::unique_ptr<File>& file);

// 0 copied (the destination gets the source's stamp), 1 failed. Copying a file
// onto itself (the same file reached by two spellings) is refused as failed.
// The copy is written under a hidden temporary name and renamed into place
// once complete and on the disk: a failure leaves the destination as it was.
int copyFile(const std::string& source, const std::string& destination);
// The same copy for a command whose work goes on from it (a move, an attach):
// false only when it is refused (the same file), and a failure of the disk (a
// write, the flush, the write-back reported at close, the rename) propagates
// for the command's error trap, the destination left as it was (or already
// the whole copy, when only the flush of its directory failed). On return the
// copy is on the disk under its name, its directory flushed.
bool copyFileOrThrow(const std::string& source, const std::string& destination);

struct DriveSpaceInfo {
  std::int64_t freeBytes = -1;  // -1 for an invalid drive
  std::int64_t totalBytes = 0;
};
// Drive number 0 = current, 1 = A, 2 = B, ...
DriveSpaceInfo diskSpace(int drive);
// The drive that holds `path` (a DOS path with a drive letter or a host path).
DriveSpaceInfo diskSpaceOfPath(const std::string& path);

}  // namespace kt
