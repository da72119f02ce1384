// HURL: moves files from one file area to another, each file from the source
// directory to the destination directory and its entry, with the
// continuation lines under it, from the source list to the end of the
// destination list; optionally sorts the destination list afterwards.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/command_refusal.h"
#include "common/file_helpers.h"
#include "common/file_rewrite.h"
#include "common/live_rewrite.h"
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

// What a run of ktool cut off beside a list left: an append is finished, and
// the hidden new version of a rewrite that never took the list's place goes.
void putListRight(const std::string& listPath) {
  finishInterruptedAppend(listPath);
  const std::string leftOver = newFilePath(listPath);
  if (env().fileStatus(leftOver)) env().remove(leftOver);
}

bool holdsEntryFor(const std::string& listPath, std::string_view item) {
  return fileExists(listPath) && !takeEntries(readListLines(listPath), item).taken.empty();
}

// The source list without the item's entries, written from the list as it is
// when it takes its new version's place (a node may be appending uploads).
// `taken` gets the entries taken out; a list that is also the destination gets
// them back at its end.
std::unique_ptr<LiveRewrite> rewriteSourceList(const std::string& listPath, const std::string& item, bool alsoDestination,
                                               std::string& taken) {
  return std::make_unique<LiveRewrite>(
      listPath,
      [&item, alsoDestination, &taken](std::string_view source, FileRewrite& target) {
        TakenLines lines = takeEntries(splitTextLines(source), item);
        target.write(joinListLines(lines.kept));
        if (alsoDestination) target.write(lines.taken);
        taken = std::move(lines.taken);
      },
      AppendedLines::kKeepAsTheyAre);
}

enum class ItemResult { kDone, kStop };

// What one run has done so far beyond its items.
struct RunState {
  bool listsPutRight = false;  // what a run cut off left beside the lists is seen to
  bool removedFromSource = false;
};

// Moves one item so that, wherever a kill, a failed write or a power failure
// ends the run, the file and its entry are somewhere, together, at least once,
// and a rerun finishes the move: the copy first (on the disk, its directory
// flushed), then the entry to the destination list (flushed; not again when
// the list holds it), then the entry out of the source list, and the source
// file goes last. An item whose file and entry have both left the source
// while the destination list holds its entry was moved by a run before.
ItemResult hurlItem(const FileArea& source, const FileArea& destination, const std::string& item, RunState& run) {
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
  if (!run.listsPutRight) {
    putListRight(source.listPath);
    putListRight(destination.listPath);
    run.listsPutRight = true;
  }
  const bool oneList = env().sameFile(source.listPath, destination.listPath);
  std::string taken;
  std::unique_ptr<LiveRewrite> sourceList;
  if (fileExists(source.listPath)) sourceList = rewriteSourceList(source.listPath, item, oneList, taken);

  const bool fileThere = fileExists(from);
  if (fileThere) {
    if (!copyFileOrThrow(from, to)) {
      // The same area twice, or two areas over one directory: the file and
      // its entry stay where they are.
      writeLine("Can't copy " + from + " to " + to + ".  Nothing moved." + crlf(2));
      noteRefusal();
      return ItemResult::kDone;
    }
  } else {
    writeLine(from + " not found.  Hurling description." + crlf(2));
  }
  ItemResult result = ItemResult::kDone;
  if (!taken.empty()) {
    if (!oneList) appendListLines(destination.listPath, taken);
    sourceList->commit();
  } else if (holdsEntryFor(destination.listPath, item)) {
    writeLine("Description already in " + destination.listPath + "." + crlf(2));
  } else {
    writeLine("Description not found." + crlf(2));
    result = ItemResult::kStop;
  }
  if (fileThere) {
    env().remove(from);
    run.removedFromSource = true;
  }
  return result;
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
    noteRefusal();
    return;
  }
  const FileArea* destination = firstArea(areas, request->destinationKey);
  if (destination == nullptr) {
    writeLine("Can't find " + request->destinationKey);
    noteRefusal();
    return;
  }
  RunState run;
  ItemResult result = ItemResult::kDone;
  for (const std::string& item : expandWildcards(request->items, source->path)) {
    result = hurlItem(*source, *destination, item, run);
    if (result == ItemResult::kStop) break;
  }
  // Once for all the files moved: a removal a power failure undid leaves a
  // file whose entry is in the destination list, which a rerun moves.
  if (run.removedFromSource) env().syncDirectory(source->path);
  if (result == ItemResult::kStop) return;
  if (request->sort) {
    writeLine(crlf(1));
    sortFilesCommand(destination->path);
  }
}

}  // namespace kt
