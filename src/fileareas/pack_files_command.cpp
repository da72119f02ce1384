// PACKFILES: removes from the selected areas' lists the entries of files that
// are no longer in the area's download directory, with their description
// continuation lines.
#include "common/file_rewrite.h"
#include "common/format.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/words.h"
#include "fileareas/area_key.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "fileareas/download_directory.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_line.h"
#include "fileareas/list_rewrite_batch.h"
#include "fileareas/list_text.h"

namespace kt {

namespace {

bool directoryThere(const std::string& path) {
  try {
    return env().directoryExists(path);
  } catch (const DosError&) {
    return false;
  }
}

bool isDescriptionContinuation(std::string_view line) { return line.size() >= 2 && line[1] == '>'; }

// Writes the list anew without the entries of missing files; returns how many went.
std::int64_t packList(const FileArea& area, ListRewriteBatch& batch) {
  batch.settle(area.listPath);
  FamilyLock lock = lockList(area.listPath);
  const ListText list(area.listPath);
  const std::vector<std::string_view>& lines = list.lines();
  DownloadDirectory directory(area.path);
  auto rewrite = std::make_unique<FileRewrite>(area.listPath);
  std::int64_t removed = 0;
  std::string screen;  // the removed lines, shown in one piece before the list is put in place
  try {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i];
      if (!isEntryLine(line)) {
        rewrite->write(line);
        rewrite->write("\r\n");
        continue;
      }
      std::string_view name = entryName(line);
      if (directory.holds(name)) {
        rewrite->write(line);
        rewrite->write("\r\n");
        continue;
      }
      screen += areaFilePath(area.path, name) + crlf(1);
      ++removed;
      while (i + 1 < lines.size() && isDescriptionContinuation(lines[i + 1])) {
        screen += lines[++i];
        screen += crlf(1);
      }
    }
  } catch (const DosError&) {
    writeLine(screen);  // what was removed before the failure, as it would have been shown
    throw;
  }
  if (!screen.empty()) writeLine(screen);
  batch.add(area.listPath, std::move(rewrite), std::move(lock));
  return removed;
}

}  // namespace

void packFilesCommand(const std::string& arguments) {
  writeHeading("Pack Files Lists");
  // Blanks alone would give an empty key, which selects every area.
  if (trimBlanks(arguments).empty() || contains(arguments, "?")) {
    showHelp("pack files");
    return;
  }
  const std::string key = splitWords(arguments)[1];

  std::int64_t removed = 0;
  ListRewriteBatch batch;
  for (const FileArea& area : loadAreaTable()) {
    if (!matchAreaKeyOrAll(key, area)) continue;
    ListReach reach = reachList(area.listPath);
    if (reach == ListReach::kMissing) continue;
    // An area whose download directory is not there (a drive not mapped, a
    // disc not in, a mistyped path) would lose every entry: it is passed over.
    if (reach == ListReach::kUnreachable || !directoryThere(area.path)) {
      writeLine("Disk not available." + crlf(1));
      continue;
    }
    writeLine("Directory: " + area.name + crlf(1));
    removed += packList(area, batch);
  }
  batch.commitAll();
  writeLine(crlf(1));
  writeLine("Total Files Removed: " + formatNumber(removed, "###,###,###0") + crlf(2));
}

}  // namespace kt
