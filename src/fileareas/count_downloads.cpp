/*
 * Raises counters for downloads given as full paths. A first pass splits the paths and collects
 * the lists and names that can matter, and CountedLists loads those lists. A second pass takes the
 * downloads in the order given and raises the matching lines, and writeBack then shows and stores
 * the result. When no path matches an area's directory, no list is opened.
 */
#include "fileareas/count_downloads.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/output_channel.h"
#include "common/text.h"
#include "fileareas/counted_lists.h"

namespace kt {

namespace {

struct Download {
  std::string directory;  // upper case
  std::string name;
};

// Cuts at the last separator: c:\files\games\A.ZIP gives C:\FILES\GAMES and A.ZIP. The name keeps
// its case, so it must match the list exactly; a path without a separator gives nothing.
std::optional<Download> splitDownload(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return std::nullopt;
  return Download{toUpper(path.substr(0, slash)), path.substr(slash + 1)};
}

}  // namespace

// Area names are cut to 30 characters so that a long one doesn't push the digits out of their
// column.
std::string counterRaisedLine(std::string_view name, std::string_view areaName, std::string_view digits) {
  return "File: " + padRight(name, 15) + "Area: " + padRight(areaName.substr(0, 30), 30) + " " + std::string(digits) +
         crlf(1);
}

void countDownloads(const AreaTable& areas, const std::vector<std::string>& paths, const CounterStyle& style) {
  // Several areas may share a directory, and each of them counts the download. The pointers lead
  // into areas, which must not change while they are in use.
  std::unordered_map<std::string, std::vector<const FileArea*>> areasOfDirectory;
  for (const FileArea& area : areas) areasOfDirectory[area.path].push_back(&area);

  std::vector<std::optional<Download>> downloads;
  downloads.reserve(paths.size());
  std::vector<std::string> listPaths;
  std::unordered_set<std::string> names;
  for (const std::string& path : paths) {
    downloads.push_back(splitDownload(path));
    if (!downloads.back()) continue;
    auto found = areasOfDirectory.find(downloads.back()->directory);
    if (found == areasOfDirectory.end()) continue;
    for (const FileArea* area : found->second) listPaths.push_back(area->listPath);
    names.insert(downloads.back()->name);
  }
  if (listPaths.empty()) return;
  CountedLists lists(listPaths, names);

  for (const std::optional<Download>& download : downloads) {
    if (!download) continue;
    auto found = areasOfDirectory.find(download->directory);
    if (found == areasOfDirectory.end()) continue;
    for (const FileArea* area : found->second) {
      CountedList* list = lists.listOf(*area);
      if (!list) continue;
      auto entry = list->entries.find(download->name);
      if (entry == list->entries.end()) continue;
      const std::vector<std::size_t> lineNumbers = entry->second;  // a raise may change the name's lines
      for (std::size_t i : lineNumbers) lists.raise(*list, i, *area, style);
    }
  }
  lists.writeBack();
}

void countDownloads(const std::vector<std::string>& paths) {
  countDownloads(loadAreaTable(), paths, configuredCounterStyle());
}

}  // namespace kt
