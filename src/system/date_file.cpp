// DATEFILE: renames a file to today's date ("yy-mm-dd"), keeping its
// extension; when that name is taken, a counter replaces the name's last
// characters so that its length stays the same. An existing file is never
// replaced.
#include <string>

#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "system/system_commands.h"

namespace kt {

namespace {

// The directory part keeps a drive of its own ("C:LOG.TXT" lies in C:'s
// current directory), so that the file is renamed where it lies.
std::string directoryPartOf(const std::string& path) {
  std::string directory = directoryOf(path);
  if (directory.empty() && path.size() >= 2 && path[1] == ':') directory = path.substr(0, 2);
  return directory;
}

std::string freeDatedName(const std::string& directory, const std::string& datedName) {
  std::string name = datedName;
  for (int k = 1; fileExists(directory + name); ++k) {
    const std::string digits = std::to_string(k);
    if (digits.size() > datedName.size()) throw DosError(dos_error::kFileAlreadyExists, "rename " + directory + name);
    name = datedName.substr(0, datedName.size() - digits.size()) + digits;
  }
  return name;
}

}  // namespace

void dateFileCommand(const std::string& arguments) {
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("datefile");
    return;
  }
  writeHeading("Rename File To Date");
  // A wildcard names no one file (a search would find one for it).
  if (contains(arguments, "*") || !fileExists(arguments)) {
    writeLine("Can't find " + arguments + crlf(2));
    noteRefusal();
    return;
  }
  const std::string directory = directoryPartOf(arguments);
  const std::string oldName = arguments.substr(directory.size());
  const std::size_t dot = oldName.find('.');
  const std::string extension = dot == std::string::npos ? std::string() : oldName.substr(dot);

  const FamilyLock lock(directory.empty() || endsWith(directory, ":") ? directory + "." : directory,
                        "the directory of " + arguments);
  const std::string newName = freeDatedName(directory, formatDate(env().now(), "yy-mm-dd") + extension);
  writeLine(directory + oldName + " -> " + directory + newName + crlf(2));
  env().rename(arguments, directory + newName);
}

}  // namespace kt
