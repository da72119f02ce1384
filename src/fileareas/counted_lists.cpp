/*
 * Holds the lists of one counting run in memory, raises counters there and writes changed lists
 * back at the end. The constructor locks and loads the lists, listOf finds the one for an area,
 * raise changes a line and adds its screen text, and writeBack shows that text and writes the
 * files. Lines refer to text kept in oldBytes or raisedLines, so both must stay in place while
 * lines is used.
 */
#include "fileareas/counted_lists.h"

#include <algorithm>

#include "common/file_rewrite.h"
#include "fileareas/list_rewrite_batch.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "fileareas/area_selection.h"
#include "fileareas/count_downloads.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"

namespace kt {

namespace {

void load(CountedList& list, const std::unordered_set<std::string>& names) {
  list.present = fileExists(list.path);
  if (!list.present) return;
  list.oldBytes = readWholeFile(list.path);
  list.lines = splitTextLineViews(list.oldBytes);
  for (std::size_t i = 0; i < list.lines.size(); ++i) {
    if (!isEntryLine(list.lines[i])) continue;
    std::string name(entryName(list.lines[i]));
    // Lines are visited from the top, so each name's line numbers ascend, as the binary search in
    // raise needs.
    if (names.count(name)) list.entries[std::move(name)].push_back(i);
  }
}

}  // namespace

CountedLists::CountedLists(const std::vector<std::string>& listPaths, const std::unordered_set<std::string>& names) {
  // Areas with the same list path share one entry, so their raises add up in one copy of the list.
  for (const std::string& path : listPaths) lists_[path].path = path;
  for (auto& [path, list] : lists_) {
    // The lock comes before load, so that the counters to be raised are read under it.
    if (fileExists(path)) locks_.push_back(lockList(path));
    load(list, names);
  }
}

CountedList* CountedLists::listOf(const FileArea& area) {
  CountedList& list = lists_[area.listPath];
  if (list.present) return &list;
  if (!list.reported) screen_ += area.listPath + " not found." + crlf(1);
  list.reported = true;
  return nullptr;
}

void CountedLists::raise(CountedList& list, std::size_t index, const FileArea& area, const CounterStyle& style) {
  const std::string_view line = list.lines[index];
  const std::string name(entryName(line));
  BumpedLine bumped = bumpCounter(line, style);
  // A counter inside the file name itself ("A[1].ZIP") changes the name the
  // line answers to from now on.
  const std::string newName(entryName(bumped.line));
  // When A[1].ZIP becomes A[02].ZIP, the line number moves to its sorted place under the new name.
  // It must be listed under the old name, since erase needs an element that was found.
  if (newName != name) {
    std::vector<std::size_t>& old = list.entries[name];
    old.erase(std::find(old.begin(), old.end(), index));
    std::vector<std::size_t>& now = list.entries[newName];
    now.insert(std::lower_bound(now.begin(), now.end(), index), index);
  }
  list.lines[index] = list.raisedLines.emplace_back(std::move(bumped.line));
  screen_ += counterRaisedLine(name, area.name, bumped.digits);
}

void CountedLists::writeBack() {
  // The screen text goes out before the files are written, so it has been shown even if a write
  // then fails.
  if (!screen_.empty()) writeLine(screen_);
  screen_.clear();
  ListRewriteBatch batch;
  for (auto& [path, list] : lists_) {
    if (!list.present) continue;
    std::string bytes = joinListLines(list.lines);
    // A list whose text is the same as when it was read is not rewritten.
    if (bytes == list.oldBytes) continue;
    batch.settle(path);
    auto rewrite = std::make_unique<FileRewrite>(path);
    rewrite->write(bytes);
    batch.add(path, std::move(rewrite));
  }
  batch.commitAll();
}

}  // namespace kt
