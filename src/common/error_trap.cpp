/*
 * Turns a DosError that nothing else caught into a line on the output channel, a fuller note for
 * the sysop and a ProgramExit with status 1. The note's wording depends on the arguments of
 * errorTrapNote alone; endThroughErrorTrap looks up the host path and does the output.
 */
#include "common/error_trap.h"

#include <cctype>
#include <cstring>

#include "common/format.h"
#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/sysop_note.h"
#include "platform/env.h"

namespace kt {

namespace {

// What a DOS error number means, for a failure that carries no errno.
std::string dosErrorText(int code) {
  switch (code) {
    case dos_error::kBadFileNumber: return "bad file number";
    case dos_error::kFileNotFound: return "file not found";
    case dos_error::kBadFileMode: return "bad file mode";
    case dos_error::kDeviceIoError: return "device I/O error";
    case dos_error::kFileAlreadyExists: return "file already exists";
    case dos_error::kDiskFull: return "disk full";
    case dos_error::kInputPastEnd: return "input past end of file";
    case dos_error::kBadRecordNumber: return "bad record number";
    case dos_error::kBadFileName: return "bad file name";
    case dos_error::kTooManyFiles: return "too many files";
    case dos_error::kDeviceUnavailable: return "device unavailable";
    case dos_error::kPermissionDenied: return "permission denied";
    case dos_error::kDiskNotReady: return "disk not ready";
    case dos_error::kPathFileAccessError: return "path/file access error";
    case dos_error::kPathNotFound: return "path not found";
    default: return "error " + std::to_string(code);
  }
}

std::string lowerFirst(std::string text) {
  // std::tolower is undefined for a negative char, hence the detour through unsigned char.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string hostPathOf(const std::string& path) {
  if (path.empty()) return {};
  // The lookup can fail too. An empty result only drops the parentheses from the note, so the
  // first error still gets reported.
  try {
    return env().hostPath(path);
  } catch (const DosError&) {
    return {};
  }
}

}  // namespace

std::string errorTrapNote(const DosError& error, const std::string& hostPath) {
  // The DOS number is used only when no errno was recorded.
  const std::string reason =
      error.hostErrno() != 0 ? lowerFirst(std::strerror(error.hostErrno())) : dosErrorText(error.code());
  // Without a place, the what() text says what failed; if that is empty too, the reason stands
  // alone with no colon before it.
  if (error.path().empty() && error.operation().empty()) {
    const std::string detail = error.what();
    return detail.empty() ? reason : detail + ": " + reason;
  }
  std::string place = error.path();
  if (!hostPath.empty() && hostPath != place) place += " (" + hostPath + ")";
  return error.operation() + " " + place + ": " + reason;
}

void endThroughErrorTrap(const DosError& error, const std::string& module) {
  // The number's text brings its own leading blank: 53 prints as "Error 53".
  writeLine("Error" + defaultNumberText(error.code()) + " occurred in module " + module +
            ".  See manual for details." + crlf(1));
  writeSysopNote(errorTrapNote(error, hostPathOf(error.path())));
  throw ProgramExit{1};
}

}  // namespace kt
