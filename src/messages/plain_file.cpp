/*
 * Turns down wildcards first, since a directory search would match a pattern.
 */
#include "messages/plain_file.h"

#include "common/text_file.h"

namespace kt {

bool plainFileExists(const std::string& path) {
  return path.find_first_of("*?") == std::string::npos && fileExists(path);
}

}  // namespace kt
