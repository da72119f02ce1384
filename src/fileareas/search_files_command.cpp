// SEARCHFILES: prints every line of every area's list, of any kind, that
// holds a text (letter case ignored), under one "Area: " line per area.
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_text.h"
#include "messages/upper_case_search.h"

namespace kt {

void searchFilesCommand(const std::string& arguments) {
  writeHeading("Search Files Lists");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("search files");
    return;
  }
  const UpperCaseSearch search(toUpper(arguments));
  for (const FileArea& area : loadAreaTable()) {
    ListReach reach = reachList(area.listPath);
    if (reach == ListReach::kUnreachable) {
      writeLine("Disk not available." + crlf(1));
      continue;
    }
    if (reach == ListReach::kMissing) continue;
    bool areaShown = false;
    for (const std::string& line : readListLines(area.listPath)) {
      if (!search.foundIn(line)) continue;
      if (!areaShown) writeLine(crlf(1) + "Area: " + area.name + crlf(1));
      areaShown = true;
      writeLine(line + crlf(1));
    }
  }
  writeLine(crlf(1));
}

}  // namespace kt
