/*
 * Builds one DosError carrying both a readable message and its separate parts; an errno value of
 * zero adds no host text.
 */
#include "platform/host_failure.h"

#include <cstring>

#include "platform/dos_error.h"

namespace kt {

void throwDosError(int code, const std::string& what, const std::string& path, int errnoValue) {
  std::string detail = what + " " + path;
  if (errnoValue != 0) detail += std::string(": ") + std::strerror(errnoValue);
  DosError error(code, detail);
  error.setPlace(what, path, errnoValue);
  throw error;
}

}  // namespace kt
