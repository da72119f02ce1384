/*
 * Finds the nodelist through a chain of lookups: the directory setting is read from KCONFIG.BBS,
 * that directory is searched, and the first name that qualifies is returned with the directory in
 * front. An empty setting and a failed search both end as an empty list of names, so they share
 * one message. Of the three ways to find nothing, only a missing KCONFIG.BBS is also noted as a
 * refusal.
 */
#include "system/current_nodelist.h"

#include <vector>

#include "bbsfiles/config_files.h"
#include "common/command_refusal.h"
#include "common/numeric_value.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

// An empty setting names no directory (it would be the root of the drive).
std::string nodelistDirectory(const std::string& kconfig) {
  const std::string setting =
      toUpper(readPStringField(kconfig, kconfig_bbs::kNodelistDir, kconfig_bbs::kNodelistDirWidth));
  return setting.empty() ? setting : withTrailingSeparator(setting);
}

// A directory or drive that cannot be reached holds no nodelist either.
std::vector<DirEntry> nodelistNames(const std::string& directory) {
  if (directory.empty()) return {};
  try {
    return env().findFiles(directory + "nodelist.*", attr::kNormal);
  } catch (const DosError&) {
    return {};
  }
}

// Judges the text after the first dot: "351" passes, "000" does not, and neither does a name
// without a dot.
bool isCurrentNodelistName(const std::string& name) {
  const std::size_t dot = name.find('.');
  return dot != std::string::npos && numericValue(std::string_view(name).substr(dot + 1)) > 0;
}

}  // namespace

std::optional<std::string> findCurrentNodelist(int notInDirectoryLineEnds, int noneQualifiesLineEnds) {
  const std::string& toolDir = systemConfig().toolDir;
  const std::string kconfig = toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfig)) {
    writeLine(toolDir + "KCONFIG.BBS not found." + crlf(2));
    noteRefusal();
    return std::nullopt;
  }
  const std::string directory = nodelistDirectory(kconfig);
  const std::vector<DirEntry> names = nodelistNames(directory);
  if (names.empty()) {
    writeLine("Nodelist Not Found in " + directory + crlf(notInDirectoryLineEnds));
    return std::nullopt;
  }
  for (const DirEntry& entry : names)
    if (isCurrentNodelistName(entry.name)) return directory + entry.name;
  writeLine("Nodelist Not Found." + crlf(noneQualifiesLineEnds));
  return std::nullopt;
}

}  // namespace kt
