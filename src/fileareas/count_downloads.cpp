/*
 * Turns downloaded paths into passes over area lists and hands them all to raiseCounts in one
 * call. Each path is split at its last slash, its directory is looked up among the area paths, and
 * each area found adds a pass for the bare name, in path order and then table order. The shorter
 * overload loads the table and style itself and gives no marker.
 */
#include "fileareas/count_downloads.h"

#include <optional>
#include <unordered_map>

#include "common/output_channel.h"
#include "common/text.h"
#include "fileareas/count_passes.h"

namespace kt {

namespace {

struct Download {
  std::string directory;  // upper case
  std::string name;
};

std::optional<Download> splitDownload(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return std::nullopt;
  return Download{toUpper(path.substr(0, slash)), path.substr(slash + 1)};
}

}  // namespace

std::string counterRaisedLine(std::string_view name, std::string_view areaName, std::string_view digits) {
  return "File: " + padRight(name, 15) + "Area: " + padRight(areaName.substr(0, 30), 30) + " " + std::string(digits) +
         crlf(1);
}

void countDownloads(const AreaTable& areas, const std::vector<std::string>& paths, const CounterStyle& style,
                    const std::optional<LogMarker>& marker) {
  std::unordered_map<std::string, std::vector<const FileArea*>> areasOfDirectory;
  // Keyed by area.path as it stands, while a download's directory is put in upper case first, so
  // the two meet only where the table holds the path in upper case.
  for (const FileArea& area : areas) areasOfDirectory[area.path].push_back(&area);

  // One pass for each download through each area of its directory, in order.
  std::vector<CountPass> passes;
  std::unordered_map<std::string, std::shared_ptr<const SentNames>> namesOf;
  for (const std::string& path : paths) {
    const std::optional<Download> download = splitDownload(path);
    if (!download) continue;
    auto found = areasOfDirectory.find(download->directory);
    if (found == areasOfDirectory.end()) continue;
    std::shared_ptr<const SentNames>& names = namesOf[download->name];
    // Downloads of one name share one sequence, made at its first use; countRecordText tells
    // sequences apart by address.
    if (!names) names = std::make_shared<const SentNames>(SentNames{download->name});
    for (const FileArea* area : found->second) passes.push_back({area->listPath, area->name, names});
  }
  raiseCounts(passes, style, marker);
}

void countDownloads(const std::vector<std::string>& paths) {
  countDownloads(loadAreaTable(), paths, configuredCounterStyle());
}

}  // namespace kt
