// ATTACH: gives one user a private copy of a file. The file is copied into
// the user's own attach directory below the BBS's per-user files directory,
// named by the CRC-32 of the user's name, and entered in that directory's
// files.bbs.
#include <optional>

#include "bbsfiles/config_files.h"
#include "bbsfiles/user_files.h"
#include "common/command_refusal.h"
#include "common/crc32.h"
#include "common/file_helpers.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/words.h"
#include "fileareas/area_selection.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_append.h"
#include "fileareas/list_line.h"
#include "platform/env.h"

namespace kt {

namespace {

std::string blanksForUnderscores(std::string text) {
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

// The name as the user base stores it, found with letter case ignored.
std::optional<std::string> storedUserName(const std::string& name) {
  const std::string wanted = toUpper(name);
  for (const UserRecord& user : readAllRecords<UserRecord>(systemConfig().bbsDir + kUsersFile))
    if (toUpper(user.nameChars()) == wanted) return user.name();
  return std::nullopt;
}

// The file name of a path: after its last directory separator or drive colon.
std::string fileNamePart(const std::string& path) {
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void attachCommand(const std::string& arguments) {
  writeHeading("Local File Attach");
  const WordList words = splitWords(arguments);
  if (words[1].empty() || words[2].empty() || contains(words[1], "?") || contains(words[2], "?")) {
    showHelp("attach");
    return;
  }
  const std::string& file = words[2];
  std::string description = blanksForUnderscores(words[3]);
  if (description.empty()) description = "Not Commented.";

  const std::optional<std::string> userName = storedUserName(blanksForUnderscores(words[1]));
  if (!userName) {
    writeLine(blanksForUnderscores(words[1]) + " not found in user base." + crlf(1));
    noteRefusal();
    return;
  }
  if (!fileExists(file)) {
    writeLine(file + " not found.");
    noteRefusal();
    return;
  }
  const SystemConfig& config = systemConfig();
  const std::string kconfigPath = config.toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfigPath)) {
    writeLine(config.toolDir + "KCONFIG.BBS not found.");
    noteRefusal();
    return;
  }
  const std::string base =
      toUpper(readPStringField(kconfigPath, kconfig_bbs::kUserFilesDir, kconfig_bbs::kUserFilesDirWidth));
  // An empty setting would put the directory wherever ktool was started.
  if (base.empty()) {
    writeLine(config.toolDir + "KCONFIG.BBS names no per-user files directory." + crlf(1));
    return;
  }
  const std::string name = fileNamePart(file);
  if (equalsIgnoreCase(name, "FILES.BBS")) {
    // The copy would take the place of the directory's own list.
    writeLine(file + " can't be attached under the name of the attach list." + crlf(1));
    return;
  }
  const std::string directory = withTrailingSeparator(base) + crc32Digits(crc32(*userName));
  if (!env().directoryExists(directory)) env().makeDirectory(directory);

  const std::string copy = areaFilePath(directory, name);
  writeLine("Copying " + file + " -> " + copy + crlf(1));
  // The copy is on the disk, under its name, before the lines that name it go in.
  if (!copyFileOrThrow(file, copy)) {
    writeLine("Can't copy " + file + " to " + copy + ".  Nothing attached." + crlf(1));
    noteRefusal();
    return;
  }
  const std::string listPath = areaFilePath(directory, "files.bbs");
  FamilyLock lock = lockList(listPath);
  finishInterruptedAppend(listPath);
  // A rerun after a run cut off finds the lines there and adds them no second time.
  appendListLines(listPath, padToColumn(name, 14) + description + "\r\n >Attached by " + config.sysopName + "\r\n",
                  ListStamp::kTimeOfWriting);
}

}  // namespace kt
