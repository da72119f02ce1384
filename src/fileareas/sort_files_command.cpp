// SORTFILES: puts the entries of the selected areas' lists in file-name order,
// each entry with its continuation lines; lines that begin with a blank above
// the first entry stay on top.
#include <memory>
#include <vector>

#include "common/file_rewrite.h"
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

// An entry line without its trailing blanks, then each of its continuation
// lines after a CR LF.
struct SortedList {
  std::vector<std::string> head;
  std::vector<std::string> entries;
};

SortedList readEntries(const std::string& listPath) {
  SortedList list;
  for (std::string& line : readListLines(listPath)) {
    if (line.empty() || line[0] != ' ') {
      list.entries.push_back(trimTrailingBlanks(line));
    } else if (list.entries.empty()) {
      list.head.push_back(std::move(line));
    } else {
      list.entries.back() += "\r\n";
      list.entries.back() += line;
    }
  }
  return list;
}

std::unique_ptr<FileRewrite> rewriteSorted(const std::string& listPath, const SortedList& list) {
  std::vector<std::string_view> keys;
  keys.reserve(list.entries.size());
  for (const std::string& entry : list.entries) keys.push_back(std::string_view(entry).substr(0, entry.find(' ')));
  std::vector<std::size_t> order = exchangeSortOrder(keys);

  auto rewrite = std::make_unique<FileRewrite>(listPath);
  for (const std::string& line : list.head) {
    rewrite->write(line);
    rewrite->write("\r\n");
  }
  for (std::size_t index : order) {
    rewrite->write(list.entries[index]);
    rewrite->write("\r\n");
  }
  return rewrite;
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

  bool lastListHadEntries = false;
  ListRewriteBatch batch;
  for (const FileArea& area : loadAreaTable()) {
    if (!matchAreaKeyOrAll(key, area)) continue;
    switch (reachList(area.listPath)) {
      case ListReach::kUnreachable:
        writeLine("Disk not ready." + crlf(1));
        continue;
      case ListReach::kMissing:
        writeLine(key + " not found!" + crlf(1));
        continue;
      case ListReach::kPresent:
        break;
    }
    writeLine("Sorting " + area.listPath + crlf(1));
    batch.settle(area.listPath);
    FamilyLock lock = lockList(area.listPath);
    SortedList list = readEntries(area.listPath);
    lastListHadEntries = !list.entries.empty();
    if (lastListHadEntries) batch.add(area.listPath, rewriteSorted(area.listPath, list), std::move(lock));
  }
  batch.commitAll();
  if (!lastListHadEntries) writeLine(key + " nothing to do." + crlf(1));
}

}  // namespace kt
