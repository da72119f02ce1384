// DOORGRAPH: writes the door usage graph pages into the BBS's text directory.
#include <algorithm>

#include "bbsfiles/door_files.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/record_file.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "doors/door_commands.h"
#include "doors/door_graph.h"
#include "doors/door_table.h"
#include "platform/env.h"

namespace kt {

namespace {

// Pages of earlier runs that are looked for when there are fewer pages now.
constexpr int kOldPagesCleaned = 9;

std::string pagePath(int page, const char* extension) {
  return systemConfig().textPath + "doorgr" + std::to_string(page) + extension;
}

}  // namespace

void doorGraphCommand(const std::string&) {
  writeHeading("Door Counter Graph");
  const std::optional<std::string> table = findDoorTable();
  if (!table) return;
  std::vector<GraphDoor> doors;
  for (const DoorRecord& door : readAllRecords<DoorRecord>(*table))
    if (door.inUse()) doors.push_back({padRight(door.name(), 12), graphCount(door.counter())});
  // The largest counter, even when below zero (then there is no row at all).
  int max = 0;
  if (!doors.empty())
    max = std::max_element(doors.begin(), doors.end(), [](const GraphDoor& a, const GraphDoor& b) {
            return a.count < b.count;
          })->count;
  const int pages = graphPageCount(doors.size());
  // Each page is put in place whole (callers may be reading it), so only the
  // pages this run does not write are removed beforehand.
  for (int page = pages + 1; page <= kOldPagesCleaned; ++page)
    for (const char* extension : {".asc", ".ans"})
      if (fileExists(pagePath(page, extension))) env().remove(pagePath(page, extension));

  const std::vector<int> rows = graphRows(max);
  const std::string date = formatDate(env().now(), "dd mmm yyyy");
  for (int page = 1; page <= pages; ++page) {
    writeLine("Writing " + systemConfig().textPath + "DOORGR" + std::to_string(page) + ".ANS/ASC" + crlf(1));
    const std::size_t first = static_cast<std::size_t>(page - 1) * kDoorsPerGraphPage;
    const std::size_t last = std::min(doors.size(), first + kDoorsPerGraphPage);
    const std::vector<GraphDoor> onPage(doors.begin() + static_cast<long>(first), doors.begin() + static_cast<long>(last));
    const GraphPage drawn = drawGraphPage(onPage, static_cast<int>(first) + 1, rows, date);
    replaceWholeFile(pagePath(page, ".asc"), drawn.plain);
    replaceWholeFile(pagePath(page, ".ans"), drawn.colour);
  }
  writeLine(crlf(1));
}

}  // namespace kt
