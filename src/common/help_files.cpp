/*
 * Looks for a help file in the program directory first, then in the share directory of the
 * installation the running program belongs to.
 */
#include "common/help_files.h"

#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

std::string parentOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

}  // namespace

std::string helpFilePath(const std::string& name) {
  const std::string inProgramDir = env().programDir() + name;
  if (fileExists(inProgramDir)) return inProgramDir;
  const std::string program = env().programFile();
  if (program.empty()) return inProgramDir;
  // Two steps up from the program: /opt/bin/ktool gives /opt, hence /opt/share/ktool/.
  const std::string installed = parentOf(parentOf(program)) + "/share/ktool/" + name;
  return fileExists(installed) ? installed : inProgramDir;
}

}  // namespace kt
