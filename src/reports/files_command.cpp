// FILES: one line per file area with its listed files, how many of them are
// in the download directory, their size, how many are new since the last
// announcement, how many are missing, and their downloads.
#include "common/file_helpers.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fileareas/area_table.h"
#include "reports/area_file_counts.h"
#include "reports/report_cells.h"
#include "reports/report_commands.h"

namespace kt {

namespace {

const std::string kRule = ruleText("---------------------- ------- ------- ------------- ------- ------- -------");

// The day of the marker that the new-file announcement keeps; a missing
// marker is created, as the announcement itself would.
std::int32_t announcedDay() {
  const std::string marker = env().programDir() + "announce";
  if (!fileExists(marker)) env().open(marker, OpenMode::kAppend)->close();
  return fileInfo(marker).dayNumber;
}

std::string countCells(const AreaFileCounts& c) {
  return numberCell(c.files, "###,##0", 7) + " " + numberCell(c.online, "###,##0", 7) + " " +
         numberCell(c.bytes, "#,###,###,##0", 13) + " " + numberCell(c.fresh, "###,##0", 7) + " " +
         numberCell(c.offline, "###,##0", 7) + " " + numberCell(c.downloads, "###,##0", 7) + crlf(1);
}

}  // namespace

void filesCommand(const std::string& arguments) {
  writeHeading("Files Base Report");
  if (contains(arguments, "?")) {
    showHelp("files");
    return;
  }
  writeLine("Area                     Files  Online          Size     New Offline   D/L's" + crlf(1) + kRule + crlf(1));
  const std::int32_t newAfterDay = announcedDay();
  const SystemConfig& config = systemConfig();
  AreaFileCounts total;
  for (const FileArea& area : loadAreaTable()) {
    if (!pathProbe(area.listPath)) {
      writeLine("Disk not available." + crlf(1));
      continue;
    }
    AreaFileCounts counts;
    if (fileExists(area.listPath)) counts = countAreaFiles(area, newAfterDay, config.dlCountOpen, config.dlCountClose);
    total.add(counts);
    writeLine(numberCell(area.number, "###", 3) + " " + textCell(area.name, 18) + " " + countCells(counts));
  }
  writeLine(kRule + crlf(1) + padRight("Total", 23) + countCells(total) + kRule + crlf(2));
}

}  // namespace kt
