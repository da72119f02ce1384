// SORTFLSEARCH: puts the records of FLSEARCH.BBS, the order in which the BBS
// and every command visit the areas, in order of name or security level. The
// records are written back whole: the bytes no command reads go back as they
// were.
#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "common/command_refusal.h"
#include "common/family_lock.h"
#include "common/live_rewrite.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/record_file.h"
#include "common/text.h"
#include "common/text_file.h"
#include "fileareas/area_table.h"
#include "fileareas/file_area_commands.h"

namespace kt {

namespace {

using Records = std::vector<FileAreaRecord>;
using Order = std::vector<std::size_t>;

// The exchange sort of the BBS's tools never exchanges equal keys, so a
// stable sort leaves the records in the same order.
template <typename Before>
void sortBy(const Records& records, Order& order, Before before) {
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return before(records[a], records[b]); });
}

void sortByName(const Records& records, Order& order) {
  std::vector<std::string> keys;
  keys.reserve(records.size());
  for (const FileAreaRecord& record : records) keys.push_back(toUpper(record.areaName()));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
}

// The screen line of the sort a letter asks for; nothing for other letters.
const char* sortModeLine(char letter) {
  switch (letter) {
    case 'N': return "Sort Mode: Area Name";
    case 'D': return "Sort Mode: Descending Security";
    case 'A': return "Sort Mode: Ascending Security";
  }
  return nullptr;
}

void applySortLetters(const std::string& letters, const Records& records, Order& order) {
  for (char letter : letters) {
    if (letter == 'N') {
      sortByName(records, order);
    } else if (letter == 'D') {
      sortBy(records, order, [](const auto& a, const auto& b) { return a.areaSecurity() > b.areaSecurity(); });
    } else if (letter == 'A') {
      sortBy(records, order, [](const auto& a, const auto& b) { return a.areaSecurity() < b.areaSecurity(); });
    }
  }
}

// The records in their new order, and whatever the file holds beyond its
// last whole record where the record count leaves it out. A last record that
// the count completes with zeros keeps the file's length while it stays last;
// moved up, it is written whole, so that no record after it is cut short.
std::string sortedFileBytes(std::string_view old, const Records& records, const Order& order) {
  std::string bytes;
  bytes.reserve(records.size() * FileAreaRecord::kSize + FileAreaRecord::kSize);
  for (std::size_t index : order) bytes.append(records[index].bytes());
  if (old.size() >= bytes.size())
    bytes.append(old, bytes.size());
  else if (order.back() == records.size() - 1)
    bytes.resize(old.size());
  return bytes;
}

// Writes the table with its records in the order the letters ask for; false
// when it holds no record.
bool writeSorted(const std::string& letters, std::string_view old, FileRewrite& target) {
  Records records;
  const auto count = static_cast<std::size_t>(roundedRecordCount(old.size(), FileAreaRecord::kSize));
  if (count == 0) return false;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) records.emplace_back(old.substr(std::min(old.size(), i * FileAreaRecord::kSize)));
  Order order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  applySortLetters(letters, records, order);
  target.carryStamp(env().now());
  target.write(sortedFileBytes(old, records, order));
  return true;
}

}  // namespace

void sortFlsearchCommand(const std::string& arguments) {
  writeHeading("Sorting Flsearch");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("sort flsearch");
    return;
  }
  std::optional<std::string> file = findAreaFile();
  if (!file) {
    writeLine("FLSEARCH.BBS not found." + crlf(2));
    noteRefusal();
    return;
  }
  FamilyLock lock(directoryOf(*file), "the file area table " + *file);
  for (char letter : arguments) {
    if (const char* line = sortModeLine(letter)) writeLine(line + crlf(1));
  }
  writeLine("Writing file ..." + crlf(1));
  auto hadRecords = std::make_shared<bool>(false);
  LiveRewrite rewrite(*file, [arguments, hadRecords](std::string_view source, FileRewrite& target) {
    *hadRecords = writeSorted(arguments, source, target);
  });
  if (*hadRecords) rewrite.commit();
  writeLine(crlf(1));
}

}  // namespace kt
