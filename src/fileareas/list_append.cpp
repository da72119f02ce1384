#include "fileareas/list_append.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "common/directory_sync.h"
#include "common/file_helpers.h"
#include "common/live_rewrite.h"
#include "common/path_text.h"
#include "common/text_append.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/work_record.h"
#include "platform/env.h"

namespace kt {

namespace {

// What a record says is being appended: `bytes` at `at` (the list's length,
// less a final byte 26 dropped), and the stamp to put back afterwards.
struct RecordedAppend {
  std::uint64_t at = 0;
  std::optional<DateTime> stamp;
  std::string bytes;
};

// The record's name: hidden, the program's own, beside the list, under the
// list's lock.
std::string recordPath(const std::string& listPath) {
  return directoryOf(listPath) + "." + fileNameOf(listPath) + ".append";
}

std::string recordText(std::uint64_t at, const std::optional<DateTime>& stamp, std::string_view bytes) {
  std::string text = "AT " + std::to_string(at) + "\r\nSTAMP";
  if (stamp) {
    for (int value : {stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute, stamp->second}) {
      text += " " + std::to_string(value);
    }
  }
  text += "\r\n";
  text += bytes;
  return text;
}

// The numbers of a line "WORD n n ...", the line taken off the front of `text`.
std::optional<std::vector<std::int64_t>> takeNumberLine(std::string_view& text, std::string_view word) {
  const std::size_t end = text.find("\r\n");
  if (end == std::string_view::npos || text.substr(0, word.size()) != word) return std::nullopt;
  std::string_view rest = text.substr(word.size(), end - word.size());
  text.remove_prefix(end + 2);
  std::vector<std::int64_t> numbers;
  while (!rest.empty()) {
    if (rest.front() != ' ') return std::nullopt;
    rest.remove_prefix(1);
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || value < 0) return std::nullopt;
    numbers.push_back(value);
    rest.remove_prefix(static_cast<std::size_t>(stop - rest.data()));
  }
  return numbers;
}

std::optional<RecordedAppend> parseRecord(std::string_view text) {
  RecordedAppend append;
  const auto at = takeNumberLine(text, "AT");
  const auto stamp = takeNumberLine(text, "STAMP");
  if (!at || at->size() != 1 || !stamp || (!stamp->empty() && stamp->size() != 6)) return std::nullopt;
  append.at = static_cast<std::uint64_t>(at->front());
  if (!stamp->empty()) {
    const std::vector<std::int64_t>& s = *stamp;
    append.stamp = DateTime{static_cast<int>(s[0]), static_cast<int>(s[1]), static_cast<int>(s[2]),
                            static_cast<int>(s[3]), static_cast<int>(s[4]), static_cast<int>(s[5])};
  }
  append.bytes = std::string(text);
  return append;
}

// What goes in front of the lines, as appendTextLines puts it, after a text
// whose last byte is `lastByte` (0: an empty text).
std::string lineEndNeeded(char lastByte) {
  if (lastByte == 0 || lastByte == '\n') return "";
  if (lastByte == '\r') return "\n";
  return "\r\n";
}

// What the list holds where an append was to go.
enum class AppendedPart {
  kWhole,    // the bytes, all of them
  kNone,     // nothing yet (at most the byte 26 the append drops)
  kTorn,     // some of them: the rest never reached the disk (zeros) or the list ends inside them
  kUnknown,  // something else: the list was changed since
};

AppendedPart appendedPart(std::string_view found, std::string_view planned) {
  if (found == planned) return AppendedPart::kWhole;
  if (found.empty() || found == "\x1a") return AppendedPart::kNone;
  if (found.size() > planned.size()) return AppendedPart::kUnknown;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const bool unwritten = found[i] == '\0' || (i == 0 && found[i] == '\x1a');
    if (found[i] != planned[i] && !unwritten) return AppendedPart::kUnknown;
  }
  return AppendedPart::kTorn;
}

// Reads `count` bytes of the open file from `at` (fewer at its end).
std::string readPart(File& file, std::uint64_t at, std::uint64_t count) {
  std::string bytes(static_cast<std::size_t>(count), '\0');
  bytes.resize(file.readAt(at, bytes.data(), bytes.size()));
  return bytes;
}

// Completes the append a record names, as far as the list still shows it,
// puts the stamp back when the lines are in the list (or were never written),
// and puts the list's bytes, stamp and name on the disk.
void completeAppend(const std::string& listPath, const RecordedAppend& append) {
  std::unique_ptr<File> file = env().open(listPath, OpenMode::kReadWrite);
  try {
    const std::uint64_t length = file->length();
    bool inPlace = false;
    if (length >= append.at) {
      const std::uint64_t count = std::min<std::uint64_t>(length - append.at, append.bytes.size());
      switch (appendedPart(readPart(*file, append.at, count), append.bytes)) {
        case AppendedPart::kWhole:
        case AppendedPart::kNone:
          inPlace = true;
          break;
        case AppendedPart::kTorn:
          file->writeAt(append.at, append.bytes.data(), append.bytes.size());
          inPlace = true;
          break;
        case AppendedPart::kUnknown:
          // A node's line may have landed first and pushed the lines back.
          inPlace = readPart(*file, append.at, length - append.at).find(append.bytes) != std::string::npos;
          break;
      }
    }
    if (inPlace && append.stamp) env().setFileStamp(listPath, *append.stamp);
    file->syncWithStamp();
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    throw;
  }
  syncDirectoryOf(listPath);
}

// Flushes the files together, their stamps with them: each one's bytes on
// their way first, so that the flush of one finds the others' under way.
void flushFiles(const std::vector<std::string>& paths) {
  std::vector<std::unique_ptr<File>> files;
  try {
    for (const std::string& path : paths) {
      files.push_back(env().open(path, OpenMode::kAppend));
      files.back()->startWriteback();
    }
    for (std::unique_ptr<File>& file : files) {
      file->syncWithStamp();
      file->close();
    }
  } catch (const DosError&) {
    for (std::unique_ptr<File>& file : files) closeQuietly(file);
    throw;
  }
}

void syncDirectoriesOf(const std::vector<std::string>& paths) {
  std::vector<std::string> flushed;
  for (const std::string& path : paths) {
    const std::string directory = toUpper(directoryOf(path));
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    syncDirectoryOf(path);
    flushed.push_back(directory);
  }
}

// The list with `lines` before its first byte 26, on a line of their own.
std::string withLinesBeforeEnd(std::string_view bytes, std::string_view lines) {
  const std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  std::string text(bytes.substr(0, end));
  if (!text.empty() && text.back() == '\r') text += '\n';
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text.append(lines);
  text.append(bytes.substr(end));
  return text;
}

// A list whose readers stop at a byte 26 before its end gets the lines before
// it, in a new version of the whole list; what a node appends meanwhile stays
// behind it, as it would have.
void insertBeforeEnd(const std::string& listPath, std::string_view lines, ListStamp stamp) {
  LiveRewrite rewrite(
      listPath, [lines](std::string_view source, FileRewrite& target) { target.write(withLinesBeforeEnd(source, lines)); },
      AppendedLines::kKeepAsTheyAre,
      stamp == ListStamp::kKept ? RewriteStamp::kKeepOld : RewriteStamp::kTimeOfWriting);
  rewrite.commit();
}

}  // namespace

bool holdsLines(std::string_view listBytes, std::string_view lines) {
  const std::vector<std::string_view> text = splitTextLineViews(listBytes);
  const std::vector<std::string_view> wanted = splitTextLineViews(lines);
  if (wanted.empty() || wanted.size() > text.size()) return false;
  for (std::size_t first = 0; first + wanted.size() <= text.size(); ++first) {
    std::size_t same = 0;
    while (same < wanted.size() && text[first + same] == wanted[same]) ++same;
    if (same == wanted.size()) return true;
  }
  return false;
}

std::string interruptedAppendName(const std::string& listPath) { return toUpper(fileNameOf(recordPath(listPath))); }

void finishInterruptedAppend(const std::string& listPath) {
  const std::string record = recordPath(listPath);
  if (!env().fileStatus(record)) return;
  // A record cut short was being written when the run ended: no line went in.
  const std::optional<std::string> text = readWorkRecord(record);
  const std::optional<RecordedAppend> append = text ? parseRecord(*text) : std::nullopt;
  if (append && env().fileStatus(listPath)) completeAppend(listPath, *append);
  env().remove(record);
}

bool appendListLines(const std::string& listPath, std::string_view lines, ListStamp stamp) {
  ListAppends append;
  const bool added = append.add(listPath, lines, stamp);
  append.commit();
  return added;
}

bool ListAppends::add(const std::string& listPath, std::string_view lines, ListStamp stamp) {
  if (plannedFor(listPath)) commit();
  Planned plan;
  plan.identity = env().fileStatus(listPath);
  plan.existed = plan.identity.has_value();
  const std::string bytes = plan.existed ? readWholeFile(listPath) : std::string();
  if (holdsLines(bytes, lines)) return false;
  const std::size_t end = bytes.find('\x1a');
  if (end != std::string::npos && end + 1 < bytes.size()) {
    insertBeforeEnd(listPath, lines, stamp);
    return true;
  }
  plan.listPath = listPath;
  plan.lines = std::string(lines);
  plan.at = end == std::string::npos ? bytes.size() : end;
  plan.bytes = lineEndNeeded(plan.at == 0 ? 0 : bytes[plan.at - 1]);
  plan.bytes.append(lines);
  if (plan.existed && stamp == ListStamp::kKept) plan.stamp = env().fileStamp(listPath);
  planned_.push_back(std::move(plan));
  return true;
}

bool ListAppends::plannedFor(const std::string& listPath) const {
  const std::optional<FileStatus> identity = env().fileStatus(listPath);
  return std::any_of(planned_.begin(), planned_.end(), [&](const Planned& plan) {
    return identity && plan.identity ? identity->sameFileAs(*plan.identity) : equalsIgnoreCase(plan.listPath, listPath);
  });
}

void ListAppends::commit() {
  const std::vector<Planned> planned = std::move(planned_);
  planned_.clear();
  if (planned.empty()) return;
  std::vector<std::pair<std::string, std::string>> records;
  std::vector<std::string> lists;
  for (const Planned& plan : planned) {
    records.emplace_back(recordPath(plan.listPath), recordText(plan.at, plan.stamp, plan.bytes));
    lists.push_back(plan.listPath);
  }
  writeWorkRecords(records);
  for (const Planned& plan : planned) {
    try {
      appendTextLines(plan.listPath, plan.lines);
    } catch (const DosError&) {
      // The append took its bytes back. Every list gets its stamp back, with
      // the lines that went in, and the records go; whatever is left is the
      // next run's to mend.
      for (const std::string& list : lists) {
        try {
          finishInterruptedAppend(list);
        } catch (const DosError&) {
        }
      }
      throw;
    }
  }
  // The stamps go back first, so that one flush puts them on the disk with the lines.
  for (const Planned& plan : planned)
    if (plan.stamp) env().setFileStamp(plan.listPath, *plan.stamp);
  flushFiles(lists);
  // A new list's name is on the disk before the record that names it goes.
  std::vector<std::string> created;
  for (const Planned& plan : planned)
    if (!plan.existed) created.push_back(plan.listPath);
  syncDirectoriesOf(created);
  // Not flushed: a record a power failure brings back finds its lines whole
  // and puts back the stamp they already have.
  for (const Planned& plan : planned) env().remove(recordPath(plan.listPath));
}

}  // namespace kt
