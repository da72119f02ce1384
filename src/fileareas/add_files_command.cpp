// ADDFILES: gives every file of a selected area's download directory that its
// list does not mention an entry with a zero download counter and a
// placeholder description.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "common/format.h"
#include "common/help.h"
#include "common/path_text.h"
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

// The names in the download directory; none when it is missing.
std::vector<std::string> namesIn(const FileArea& area) {
  try {
    return env().entryNames(area.path);
  } catch (const DosError&) {
    return {};  // no download directory: nothing to add
  }
}

// The ordinary files of the download directory that the list does not name,
// in directory order. The directory is listed once; only the names not
// listed are looked at one by one.
std::vector<std::string> unlistedFiles(const FileArea& area, std::vector<std::string> names, NameSet listed) {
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

// An append a run cut off is put right before the list is read. A list in
// the download directory shows in its names whether one was.
void finishInterruptedAppendTo(const FileArea& area, const std::vector<std::string>& names) {
  const bool listInDirectory = equalsIgnoreCase(directoryOf(area.listPath), withTrailingSeparator(area.path));
  if (listInDirectory &&
      std::find(names.begin(), names.end(), interruptedAppendName(area.listPath)) == names.end()) {
    return;
  }
  finishInterruptedAppend(area.listPath);
}

// How many areas are worked on together: their lists' appends wait for a
// few flushes between them rather than for three each, and each list's lock
// holds a descriptor until they are done.
constexpr std::size_t kAreasAtOnce = 64;

struct SelectedArea {
  const FileArea* area;
  ListReach reach;
};

// The lists' locks, taken in the order of their paths, as every run that
// holds several takes them.
std::vector<FamilyLock> lockLists(const std::vector<SelectedArea>& areas) {
  std::vector<std::string> lists;
  for (const SelectedArea& selected : areas)
    if (selected.reach == ListReach::kPresent) lists.push_back(selected.area->listPath);
  std::sort(lists.begin(), lists.end(),
            [](const std::string& a, const std::string& b) { return toUpper(a) < toUpper(b); });
  std::vector<FamilyLock> locks;
  for (const std::string& list : lists) locks.push_back(lockList(list));
  return locks;
}

std::int64_t addFiles(const std::vector<SelectedArea>& areas, const CounterStyle& style) {
  const std::vector<FamilyLock> locks = lockLists(areas);
  ListAppends appends;
  std::int64_t added = 0;
  for (const SelectedArea& selected : areas) {
    if (selected.reach == ListReach::kUnreachable) {
      writeLine("Disk not available." + crlf(1));
      continue;
    }
    if (selected.reach == ListReach::kMissing) continue;
    const FileArea& area = *selected.area;
    // Two areas over one list: the second sees what the first adds.
    if (appends.plannedFor(area.listPath)) appends.commit();
    std::vector<std::string> inDirectory = namesIn(area);
    finishInterruptedAppendTo(area, inDirectory);
    std::vector<std::string> names = unlistedFiles(area, std::move(inDirectory), listedNames(area.listPath));
    if (names.empty()) continue;
    std::string lines;
    for (const std::string& name : names) {
      writeLine(area.name + ": " + name + crlf(1));
      lines += padToColumn(name, 13) + zeroCounter(style) + " New File. Not Yet Commented.\r\n";
    }
    appends.add(area.listPath, lines);
    added += static_cast<std::int64_t>(names.size());
  }
  appends.commit();
  return added;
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
  const AreaTable areas = loadAreaTable();
  std::vector<SelectedArea> selected;
  for (const FileArea& area : areas) {
    if (!matchAreaKeyOrAll(key, area)) continue;
    selected.push_back({&area, reachList(area.listPath)});
    if (selected.size() == kAreasAtOnce) {
      total += addFiles(selected, style);
      selected.clear();
    }
  }
  total += addFiles(selected, style);
  writeLine(crlf(1));
  writeLine("Total Files Added: " + formatNumber(total, "###,###,###0") + crlf(2));
}

}  // namespace kt
