// ADDFILES: gives every file of a selected area's download directory that its
// list does not mention an entry with a zero download counter and a
// placeholder description.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/words.h"
#include "fileareas/area_key.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "fileareas/download_counter.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_append.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "platform/env.h"

namespace kt {

namespace {

using NameSet = std::unordered_set<std::string>;

NameSet listedNames(const std::string& listPath) {
  NameSet names;
  for (const std::string& line : readListLines(listPath))
    if (isEntryLine(line)) names.insert(toUpper(entryName(line)));
  return names;
}

// A list entry ends its name at the first blank and a line at a control
// character: a file so named could never be found listed, and every run would
// add it again.
bool canBeListed(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

// An ordinary file: no directory, no hidden entry.
bool isOrdinaryFile(const std::string& areaPath, const std::string& name) {
  std::vector<DirEntry> found = env().findFiles(areaFilePath(areaPath, name), attr::kNormal);
  return found.size() == 1 && found[0].name == name;
}

// The ordinary files of the download directory that the list does not name,
// in directory order. The directory is listed once; only the names not
// listed are looked at one by one.
std::vector<std::string> unlistedFiles(const FileArea& area, NameSet listed) {
  std::vector<std::string> names;
  try {
    names = env().entryNames(area.path);
  } catch (const DosError&) {
    return {};  // no download directory: nothing to add
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> unlisted;
  for (std::string& name : names) {
    if (name == "FILES.BBS" || name == "DIR.BBS" || name.front() == '.' || !canBeListed(name)) continue;
    // Two host names that differ only in letter case are one DOS name.
    if (!listed.insert(name).second) continue;
    if (isOrdinaryFile(area.path, name)) unlisted.push_back(std::move(name));
  }
  return unlisted;
}

std::int64_t addFiles(const FileArea& area, const CounterStyle& style) {
  FamilyLock lock = lockList(area.listPath);
  finishInterruptedAppend(area.listPath);
  std::vector<std::string> names = unlistedFiles(area, listedNames(area.listPath));
  if (names.empty()) return 0;
  std::string lines;
  for (const std::string& name : names) {
    writeLine(area.name + ": " + name + crlf(1));
    lines += padRight(name, 13) + zeroCounter(style) + " New File. Not Yet Commented.\r\n";
  }
  appendListLines(area.listPath, lines);
  return static_cast<std::int64_t>(names.size());
}

}  // namespace

void addFilesCommand(const std::string& arguments) {
  writeHeading("Add Unlisted Files");
  // Blanks alone would give an empty key, which selects every area.
  if (trimBlanks(arguments).empty() || contains(arguments, "?")) {
    showHelp("addfiles");
    return;
  }
  const std::string key = splitWords(arguments)[1];
  const CounterStyle style = configuredCounterStyle();

  std::int64_t total = 0;
  for (const FileArea& area : loadAreaTable()) {
    if (!matchAreaKeyOrAll(key, area)) continue;
    ListReach reach = reachList(area.listPath);
    if (reach == ListReach::kUnreachable) {
      writeLine("Disk not available." + crlf(1));
      continue;
    }
    if (reach == ListReach::kMissing) continue;
    total += addFiles(area, style);
  }
  writeLine(crlf(1));
  writeLine("Total Files Added: " + formatNumber(total, "###,###,###0") + crlf(2));
}

}  // namespace kt
