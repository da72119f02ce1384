#include "fileareas/count_named_downloads.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "fileareas/counted_lists.h"
#include "fileareas/download_directory.h"
#include "fileareas/list_line.h"

namespace kt {

namespace {

bool holdsAny(const FileArea& area, const std::set<std::string>& names) {
  try {
    DownloadDirectory directory(area.path);
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return directory.holds(name); });
  } catch (const DosError&) {
    return false;  // a directory that cannot be searched holds nothing
  }
}

}  // namespace

void countNamedDownloads(const AreaTable& areas, const std::vector<std::string>& names, const CounterStyle& style) {
  // Where each name stands in the order sent: a line is tested against the
  // sent names in that order, and its name may change as its counter rises.
  std::unordered_map<std::string, std::vector<std::size_t>> sentAt;
  for (std::size_t i = 0; i < names.size(); ++i) sentAt[names[i]].push_back(i);
  const std::set<std::string> distinct(names.begin(), names.end());

  std::vector<const FileArea*> holding;
  std::vector<std::string> listPaths;
  for (const FileArea& area : areas) {
    if (!holdsAny(area, distinct)) continue;
    holding.push_back(&area);
    listPaths.push_back(area.listPath);
  }
  if (holding.empty()) return;
  CountedLists lists(listPaths, std::unordered_set<std::string>(names.begin(), names.end()));

  for (const FileArea* area : holding) {
    CountedList* list = lists.listOf(*area);
    if (!list) continue;
    for (std::size_t line = 0; line < list->lines.size(); ++line) {
      if (!isEntryLine(list->lines[line])) continue;
      std::size_t next = 0;  // the first sent name not yet compared with the line
      for (;;) {
        auto sent = sentAt.find(std::string(entryName(list->lines[line])));
        if (sent == sentAt.end()) break;
        auto at = std::lower_bound(sent->second.begin(), sent->second.end(), next);
        if (at == sent->second.end()) break;
        lists.raise(*list, line, *area, style);
        next = *at + 1;
      }
    }
  }
  lists.writeBack();
}

}  // namespace kt
