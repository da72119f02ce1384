#include "fileareas/count_named_downloads.h"

#include <algorithm>
#include <set>

#include "fileareas/download_directory.h"
#include "platform/dos_error.h"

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

void countNamedDownloads(const AreaTable& areas, const std::vector<std::string>& names, const CounterStyle& style,
                         const std::optional<LogMarker>& marker) {
  // Each area is one pass over its list: a line is tested against the sent
  // names in the order sent, and its name may change as its counter rises.
  const std::set<std::string> distinct(names.begin(), names.end());
  const auto sent = std::make_shared<const SentNames>(names);
  std::vector<CountPass> passes;
  for (const FileArea& area : areas) {
    if (holdsAny(area, distinct)) passes.push_back({area.listPath, area.name, sent});
  }
  raiseCounts(passes, style, marker);
}

}  // namespace kt
