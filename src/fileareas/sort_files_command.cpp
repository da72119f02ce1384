// SORTFILES: puts the entries of the selected areas' lists in file-name order,
// each entry with its continuation lines; lines that begin with a blank above
// the first entry stay on top.
#include <deque>
#include <memory>
#include <vector>

#include "common/live_rewrite.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "fileareas/area_key.h"
#include "fileareas/area_selection.h"
#include "fileareas/area_table.h"
#include "fileareas/exchange_sort_order.h"
#include "fileareas/file_area_commands.h"
#include "fileareas/list_rewrite_batch.h"
#include "fileareas/list_text.h"

namespace kt {

namespace {

// An entry: an entry line without its trailing blanks, then each of the
// continuation lines after it (lines first + 1 .. end - 1 of the list).
struct Entry {
  std::string_view text;
  std::size_t first = 0;
  std::size_t end = 0;
};

struct SortedList {
  std::size_t headLines = 0;
  std::vector<Entry> entries;
};

std::string_view withoutTrailingBlanks(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

SortedList readEntries(const ListText& list) {
  SortedList sorted;
  const std::vector<std::string_view>& lines = list.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty() || line[0] != ' ') {
      sorted.entries.push_back({withoutTrailingBlanks(line), i, i + 1});
    } else if (sorted.entries.empty()) {
      sorted.headLines = i + 1;
    } else {
      sorted.entries.back().end = i + 1;
    }
  }
  return sorted;
}

// Writes the list sorted; true when it has entries to sort.
bool writeSorted(std::string_view bytes, FileRewrite& target) {
  const ListText list(bytes);
  const SortedList sorted = readEntries(list);
  // The key is the entry's text up to its first blank: an entry line without
  // one has its line end in the key when a continuation line (which begins
  // with a blank) follows.
  std::deque<std::string> joinedKeys;
  std::vector<std::string_view> keys;
  keys.reserve(sorted.entries.size());
  for (const Entry& entry : sorted.entries) {
    const std::size_t blank = entry.text.find(' ');
    if (blank == std::string_view::npos && entry.end > entry.first + 1) {
      keys.push_back(joinedKeys.emplace_back(std::string(entry.text) + "\r\n"));
    } else {
      keys.push_back(entry.text.substr(0, blank));
    }
  }
  const std::vector<std::size_t> order = exchangeSortOrder(keys);

  const std::vector<std::string_view>& lines = list.lines();
  for (std::size_t i = 0; i < sorted.headLines; ++i) {
    target.write(lines[i]);
    target.write("\r\n");
  }
  for (std::size_t index : order) {
    const Entry& entry = sorted.entries[index];
    target.write(entry.text);
    for (std::size_t i = entry.first + 1; i < entry.end; ++i) {
      target.write("\r\n");
      target.write(lines[i]);
    }
    target.write("\r\n");
  }
  return !sorted.entries.empty();
}

}  // namespace

void sortFilesCommand(const std::string& arguments) {
  writeHeading("Sort Files List");
  // A "?" alone asks for the help, as with every command. Blanks typed before
  // the key do not make it empty: an empty key would select every area.
  const std::string argument = trimBlanks(arguments);
  if (argument.empty() || argument == "?") {
    showHelp("sort files");
    return;
  }
  const std::string key = argument.substr(0, argument.find(' '));

  // Whether the last list read had entries, as the work's last run on it found.
  auto lastListHadEntries = std::make_shared<bool>(false);
  ListRewriteBatch batch;
  for (const FileArea& area : loadAreaTable()) {
    if (!matchAreaKeyOrAll(key, area)) continue;
    switch (reachList(area.listPath)) {
      case ListReach::kUnreachable:
        batch.show("Disk not ready." + crlf(1));
        continue;
      case ListReach::kMissing:
        batch.show(key + " not found!" + crlf(1));
        continue;
      case ListReach::kPresent:
        break;
    }
    batch.show("Sorting " + area.listPath + crlf(1));
    batch.settle(area.listPath);
    FamilyLock lock = lockList(area.listPath);
    auto hadEntries = std::make_shared<bool>(false);
    auto rewrite = std::make_unique<LiveRewrite>(
        area.listPath, [hadEntries](std::string_view source, FileRewrite& target) {
          *hadEntries = writeSorted(source, target);
        });
    lastListHadEntries = hadEntries;
    // A list without entries is left as it is.
    if (*hadEntries) batch.add(area.listPath, std::move(rewrite), std::move(lock));
  }
  batch.commitAll();
  if (!*lastListHadEntries) writeLine(key + " nothing to do." + crlf(1));
}

}  // namespace kt
