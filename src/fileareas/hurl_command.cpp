// HURL: moves files from one file area to another, each file from the source
// directory to the destination directory and its entry, with the
// continuation lines under it, from the source list to the end of the
// destination list; optionally sorts the destination list afterwards.
#include <optional>
#include <utility>
#include <vector>

#include "common/file_helpers.h"
#include "common/file_rewrite.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fileareas/area_key.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/hurl_request.h"
#include "fileareas/list_append.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"
#include "platform/env.h"

namespace kt {

namespace {

const FileArea* firstArea(const AreaTable& areas, const std::string& key) {
  for (const FileArea& area : areas)
    if (matchAreaKey(key, area)) return &area;
  return nullptr;
}

bool hasWildcards(std::string_view item) { return item.find_first_of("*?") != std::string_view::npos; }

// Each pattern becomes its first match, and its further matches go to the end
// of the list, in directory order; a pattern that matches nothing stays.
std::vector<std::string> expandWildcards(std::vector<std::string> items, const std::string& sourcePath) {
  const std::size_t given = items.size();
  for (std::size_t i = 0; i < given; ++i) {
    if (!hasWildcards(items[i])) continue;
    std::vector<DirEntry> found;
    try {
      found = env().findFiles(areaFilePath(sourcePath, items[i]), attr::kNormal);
    } catch (const DosError&) {
      continue;  // reported for the item when the disk is probed
    }
    if (found.empty()) continue;
    items[i] = found.front().name;
    for (std::size_t k = 1; k < found.size(); ++k) items.push_back(found[k].name);
  }
  return items;
}

// The lines of a list split into those an item takes (each entry line that
// begins with the item, letter case ignored, with the lines beginning with a
// blank right under it) and those that stay.
struct TakenLines {
  std::vector<std::string> kept;
  std::string taken;  // CR LF lines
};

TakenLines takeEntries(std::vector<std::string> lines, std::string_view item) {
  TakenLines result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    if (!(line.size() >= item.size() && equalsIgnoreCase(std::string_view(line).substr(0, item.size()), item))) {
      result.kept.push_back(std::move(line));
      continue;
    }
    result.taken += line + "\r\n";
    while (i + 1 < lines.size() && isContinuationLine(lines[i + 1])) result.taken += lines[++i] + "\r\n";
  }
  return result;
}

void rewriteList(const std::string& listPath, const std::vector<std::string>& lines, std::string_view tail = {}) {
  FileRewrite rewrite(listPath);
  rewrite.write(joinListLines(lines));
  rewrite.write(tail);
  rewrite.commit();
}

// The taken lines go to the end of the destination list before they leave
// the source list: a failure between the two leaves the entry in both lists,
// never in neither.
void moveLines(const std::string& sourceList, const std::string& destinationList, const TakenLines& lines) {
  if (env().sameFile(sourceList, destinationList)) {
    rewriteList(sourceList, lines.kept, lines.taken);
    return;
  }
  if (fileExists(destinationList)) {
    appendListLines(destinationList, lines.taken);
  } else {
    FileRewrite created(destinationList, RewriteStamp::kTimeOfWriting);
    created.write(lines.taken);
    created.commit();
  }
  rewriteList(sourceList, lines.kept);
}

// Both lists locked, in the order of their paths, as every run takes them. A
// list whose directory is missing has nothing to guard.
std::vector<FamilyLock> lockLists(const std::string& first, const std::string& second) {
  std::vector<FamilyLock> locks;
  const bool inOrder = toUpper(first) <= toUpper(second);
  for (const std::string* list : {inOrder ? &first : &second, inOrder ? &second : &first}) {
    const std::string directory = directoryOf(*list);
    if (directory.empty() || env().directoryExists(directory)) locks.push_back(lockList(*list));
  }
  return locks;
}

// Copies the file into place and only then removes the source. False when
// the copy failed: the file stays where it was.
bool moveFile(const std::string& from, const std::string& to, const std::string& destinationDirectory) {
  if (copyFile(from, to) != 0 || !fileExists(to)) return false;
  env().syncDirectory(destinationDirectory);  // the copy's name is on the disk before the source goes
  if (fileExists(from)) env().remove(from);
  return true;
}

enum class ItemResult { kDone, kStop };

ItemResult hurlItem(const FileArea& source, const FileArea& destination, const std::string& item) {
  const std::string from = areaFilePath(source.path, item);
  const std::string to = areaFilePath(destination.path, item);
  writeLine("From: " + from + crlf(1));
  writeLine("To:   " + to + crlf(2));
  for (const std::string* path : {&source.path, &destination.path}) {
    if (!pathProbe(*path)) {
      writeLine("Disk not ready - " + *path + crlf(1));
      return ItemResult::kStop;
    }
  }
  std::vector<FamilyLock> locks = lockLists(source.listPath, destination.listPath);
  // Moved, a list would take the other area's list's place or leave its own
  // area without one.
  if (env().sameFile(from, source.listPath) || env().sameFile(to, destination.listPath) ||
      equalsIgnoreCase(to, destination.listPath)) {
    writeLine(from + " is a file list.  Nothing moved." + crlf(2));
    return ItemResult::kDone;
  }
  if (fileExists(from)) {
    if (!moveFile(from, to, destination.path)) {
      // The same area twice, two areas over one directory, a full disk: the
      // file and its entry stay where they are.
      writeLine("Can't copy " + from + " to " + to + ".  Nothing moved." + crlf(2));
      return ItemResult::kDone;
    }
  } else {
    writeLine(from + " not found.  Hurling description." + crlf(2));
  }
  TakenLines lines;
  if (fileExists(source.listPath)) lines = takeEntries(readListLines(source.listPath), item);
  if (lines.taken.empty()) {
    writeLine("Description not found." + crlf(2));
    return ItemResult::kStop;
  }
  moveLines(source.listPath, destination.listPath, lines);
  return ItemResult::kDone;
}

}  // namespace

void hurlCommand(const std::string& arguments) {
  writeHeading("Hurl");
  std::optional<HurlRequest> request = parseHurlRequest(arguments);
  if (!request) {
    showHelp("hurl");
    return;
  }
  const AreaTable areas = loadAreaTable();
  const FileArea* source = firstArea(areas, request->sourceKey);
  if (source == nullptr) {
    writeLine("Can't find " + request->sourceKey);
    return;
  }
  const FileArea* destination = firstArea(areas, request->destinationKey);
  if (destination == nullptr) {
    writeLine("Can't find " + request->destinationKey);
    return;
  }
  for (const std::string& item : expandWildcards(request->items, source->path))
    if (hurlItem(*source, *destination, item) == ItemResult::kStop) return;
  if (request->sort) {
    writeLine(crlf(1));
    sortFilesCommand(destination->path);
  }
}

}  // namespace kt
