// PACKFILES: removes from the selected areas' lists the entries of files that
// are no longer in the area's download directory, with their description
// continuation lines.
#include "common/live_rewrite.h"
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

// What the work's last run on a list removed.
struct PackedList {
  std::int64_t removed = 0;
  std::string screen;  // the removed lines, shown once the list is in place
};

// Writes the list without the entries of files missing from the area's
// download directory, looked at anew for each run.
void writePacked(const std::string& areaPath, std::string_view bytes, FileRewrite& target, PackedList& packed) {
  packed = {};
  const ListText list(bytes);
  const std::vector<std::string_view>& lines = list.lines();
  DownloadDirectory directory(areaPath);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (!isEntryLine(line) || directory.holds(entryName(line))) {
      target.write(line);
      target.write("\r\n");
      continue;
    }
    packed.screen += areaFilePath(areaPath, entryName(line)) + crlf(1);
    ++packed.removed;
    while (i + 1 < lines.size() && isDescriptionContinuation(lines[i + 1])) {
      packed.screen += lines[++i];
      packed.screen += crlf(1);
    }
  }
}

// Writes the list anew without the entries of missing files; adds how many
// went to `removed` once the list is in place. A line a node appends
// meanwhile names a file it has just put in the directory: it stays as it is.
void packList(const FileArea& area, ListRewriteBatch& batch, std::int64_t& removed) {
  batch.settle(area.listPath);
  FamilyLock lock = lockList(area.listPath);
  auto packed = std::make_shared<PackedList>();
  std::unique_ptr<LiveRewrite> rewrite;
  try {
    rewrite = std::make_unique<LiveRewrite>(
        area.listPath,
        [areaPath = area.path, packed](std::string_view source, FileRewrite& target) {
          writePacked(areaPath, source, target, *packed);
        },
        AppendedLines::kKeepAsTheyAre);
  } catch (const DosError&) {
    batch.show(packed->screen);  // what was removed before the failure, as it would have been shown
    throw;
  }
  batch.add(area.listPath, std::move(rewrite), std::move(lock), [packed, &removed] {
    if (!packed->screen.empty()) writeLine(packed->screen);
    removed += packed->removed;
  });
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
      batch.show("Disk not available." + crlf(1));
      continue;
    }
    batch.show("Directory: " + area.name + crlf(1));
    packList(area, batch, removed);
  }
  batch.commitAll();
  writeLine(crlf(1));
  writeLine("Total Files Removed: " + formatNumber(removed, "###,###,###0") + crlf(2));
}

}  // namespace kt
