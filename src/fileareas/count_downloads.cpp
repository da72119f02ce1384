#include "fileareas/count_downloads.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "common/file_rewrite.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fileareas/area_selection.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"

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

// One list, read once: its lines and, per file name, its entry lines in list order.
struct CountedList {
  std::string path;
  bool present = false;
  bool reported = false;  // the missing list has been named on the screen
  std::string oldBytes;
  std::vector<std::string> lines;
  std::unordered_map<std::string, std::vector<std::size_t>> entries;

  void load() {
    present = fileExists(path);
    if (!present) return;
    oldBytes = readWholeFile(path);
    lines = splitTextLines(oldBytes);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (isEntryLine(lines[i])) entries[std::string(entryName(lines[i]))].push_back(i);
  }

  // A counter inside the file name itself ("A[1].ZIP") changes the name the
  // line answers to from now on.
  void rename(std::size_t line, const std::string& from, const std::string& to) {
    std::vector<std::size_t>& old = entries[from];
    old.erase(std::find(old.begin(), old.end(), line));
    std::vector<std::size_t>& now = entries[to];
    now.insert(std::lower_bound(now.begin(), now.end(), line), line);
  }
};

}  // namespace

std::string counterRaisedLine(std::string_view name, std::string_view areaName, std::string_view digits) {
  return "File: " + padRight(name, 15) + "Area: " + padRight(areaName.substr(0, 30), 30) + " " + std::string(digits) +
         crlf(1);
}

void countDownloads(const AreaTable& areas, const std::vector<std::string>& paths, const CounterStyle& style) {
  std::unordered_map<std::string, std::vector<const FileArea*>> areasOfDirectory;
  for (const FileArea& area : areas) areasOfDirectory[area.path].push_back(&area);

  std::vector<std::optional<Download>> downloads;
  downloads.reserve(paths.size());
  // The lists to be counted in, by path; ordered, so that every run locks them in the same order.
  std::map<std::string, CountedList> lists;
  for (const std::string& path : paths) {
    downloads.push_back(splitDownload(path));
    if (!downloads.back()) continue;
    auto found = areasOfDirectory.find(downloads.back()->directory);
    if (found == areasOfDirectory.end()) continue;
    for (const FileArea* area : found->second) lists[area->listPath].path = area->listPath;
  }
  if (lists.empty()) return;

  std::vector<FamilyLock> locks;
  for (auto& [path, list] : lists) {
    if (fileExists(path)) locks.push_back(lockList(path));
    list.load();
  }

  for (const std::optional<Download>& download : downloads) {
    if (!download) continue;
    auto found = areasOfDirectory.find(download->directory);
    if (found == areasOfDirectory.end()) continue;
    for (const FileArea* area : found->second) {
      CountedList& list = lists[area->listPath];
      if (!list.present) {
        if (!list.reported) writeLine(list.path + " not found." + crlf(1));
        list.reported = true;
        continue;
      }
      auto entry = list.entries.find(download->name);
      if (entry == list.entries.end()) continue;
      const std::vector<std::size_t> lineNumbers = entry->second;
      for (std::size_t i : lineNumbers) {
        BumpedLine bumped = bumpCounter(list.lines[i], style);
        std::string newName(entryName(bumped.line));
        if (newName != download->name) list.rename(i, download->name, newName);
        list.lines[i] = std::move(bumped.line);
        writeLine(counterRaisedLine(download->name, area->name, bumped.digits));
      }
    }
  }

  for (auto& [path, list] : lists) {
    if (!list.present) continue;
    std::string bytes = joinListLines(list.lines);
    if (bytes == list.oldBytes) continue;
    FileRewrite rewrite(path);
    rewrite.write(bytes);
    rewrite.commit();
  }
}

void countDownloads(const std::vector<std::string>& paths) {
  countDownloads(loadAreaTable(), paths, configuredCounterStyle());
}

}  // namespace kt
