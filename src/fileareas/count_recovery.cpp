#include "fileareas/count_recovery.h"

#include <map>
#include <memory>
#include <optional>

#include "common/crc32.h"
#include "common/directory_sync.h"
#include "common/family_lock.h"
#include "common/file_helpers.h"
#include "common/live_rewrite.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "common/work_record.h"
#include "fileareas/area_selection.h"
#include "fileareas/count_record.h"
#include "fileareas/counted_lists.h"
#include "fileareas/list_rewrite_batch.h"

namespace kt {

namespace {

// The recorded counts added to `source`: to the bytes the run read when the
// list still begins with them (what a node appended since stays as it is, as
// in the run itself), else to the list as it now is.
void addRecordedCounts(const CountRecord::List& list, const CounterStyle& style, std::string_view source,
                       FileRewrite& target) {
  std::vector<CountPass> passes;
  for (const auto& names : list.passes) passes.push_back({list.path, std::string(), names});
  std::vector<const CountPass*> order;
  for (const CountPass& pass : passes) order.push_back(&pass);
  std::string_view read = source;
  std::string_view appended;
  if (source.size() >= list.readLength && crc32(source.substr(0, list.readLength)) == list.readCrc) {
    read = source.substr(0, list.readLength);
    appended = source.substr(list.readLength);
  }
  target.write(raiseCounters(read, order, style).bytes);
  target.write(appended);
}

// True when the marker's text stands in the log after `length` (the marker
// may begin one byte earlier, where an end-of-file byte was dropped).
bool markerStands(const std::string& log, std::uint64_t length, std::string_view marker) {
  const std::size_t first = marker.find_first_not_of("\r\n");
  if (first == std::string_view::npos) return true;
  marker.remove_prefix(first);
  if (marker.ends_with('\x1a')) marker.remove_suffix(1);
  std::unique_ptr<File> file = env().open(log, OpenMode::kRead);
  const std::uint64_t size = file->length();
  const std::uint64_t from = std::min(length, size) > 0 ? std::min(length, size) - 1 : 0;
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  tail.resize(file->readAt(from, tail.data(), tail.size()));
  return tail.find(marker) != std::string::npos;
}

// Where appending the marker to the log as recorded puts which bytes, as
// appendTextLines does it: a final byte 26 dropped, a last line ended first.
struct MarkerPlace {
  std::uint64_t at = 0;
  std::string bytes;
  bool endMarkerDropped = false;
};

MarkerPlace placeOf(const CountRecord& record) {
  MarkerPlace place{record.logLength, {}, false};
  std::string_view end = record.logEnd;
  if (!end.empty() && end.back() == '\x1a') {
    --place.at;
    end.remove_suffix(1);
    place.endMarkerDropped = true;
  }
  const char last = place.at == 0 || end.empty() ? '\0' : end.back();
  if (last == '\r') place.bytes = "\n";
  if (last != '\0' && last != '\r' && last != '\n') place.bytes = "\r\n";
  place.bytes += record.marker;
  return place;
}

// A marker that a power failure tore (some of its pages on the disk, some
// not: zeros, or its length not) is taken back when nothing else follows it,
// so that the whole marker can follow the log's last line.
void takeBackTornMarker(const std::string& log, const CountRecord& record) {
  const MarkerPlace place = placeOf(record);
  std::unique_ptr<File> file = env().open(log, OpenMode::kReadWrite);
  try {
    const std::uint64_t size = file->length();
    if (size > place.at && size <= place.at + place.bytes.size()) {
      std::string found(static_cast<std::size_t>(size - place.at), '\0');
      found.resize(file->readAt(place.at, found.data(), found.size()));
      bool ours = true;
      for (std::size_t i = 0; ours && i < found.size(); ++i) {
        ours = found[i] == '\0' || found[i] == place.bytes[i] || (i == 0 && place.endMarkerDropped && found[i] == '\x1a');
      }
      if (ours) {
        file->truncate(place.at);
        if (place.endMarkerDropped) file->append("\x1a", 1);
        file->sync();
      }
    }
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    throw;
  }
}

}  // namespace

void finishInterruptedCount(const std::string& log) {
  const std::string recordPath = countRecordPath(log);
  if (!env().fileStatus(recordPath)) return;
  std::optional<CountRecord> record;
  if (std::optional<std::string> text = readWorkRecord(recordPath)) record = parseCountRecord(*text);
  if (!record) {
    // Cut short while it was written: nothing was decided, and the run that
    // counts again removes the new lists it left.
    removeWorkRecord(recordPath);
    return;
  }

  std::map<std::string, const CountRecord::List*> lists;  // in path order, as every run locks them
  for (const CountRecord::List& list : record->lists) lists[listKey(list.path)] = &list;
  std::vector<FamilyLock> locks;
  std::vector<std::unique_ptr<LiveRewrite>> owned;
  std::vector<LiveRewrite*> rewrites;
  std::vector<const CountRecord::List*> rewritten;
  for (const auto& [key, list] : lists) {
    // The new files are this log's own: the log's lock keeps other runs from them.
    if (!env().fileStatus(list->newFile)) continue;  // in place already
    if (!fileExists(list->path)) {
      env().remove(list->newFile);  // the list is gone: there is nothing to count in
      continue;
    }
    locks.push_back(lockList(list->path));
    owned.push_back(std::make_unique<LiveRewrite>(
        list->path,
        [list, style = record->style](std::string_view source, FileRewrite& target) {
          addRecordedCounts(*list, style, source, target);
        },
        AppendedLines::kKeepAsTheyAre, RewriteStamp::kKeepOld, SourceReading::kCopied,
        NewFile{list->newFile, true}));
    owned.back()->finishWriting();
    rewrites.push_back(owned.back().get());
    rewritten.push_back(list);
  }
  std::size_t inPlace = 0;
  putInPlaceTogether(rewrites, inPlace);
  // A list the counts leave as it is (its entries gone since) is not written: its new file goes.
  for (std::size_t i = 0; i < rewrites.size(); ++i) {
    if (!rewrites[i]->unchanged()) continue;
    env().remove(rewritten[i]->newFile);
    syncDirectoryOf(rewritten[i]->newFile);
  }
  if (!markerStands(log, record->logLength, record->marker)) {
    takeBackTornMarker(log, *record);
    appendMarker(log, record->marker);
  }
  removeWorkRecord(recordPath);
  writeLine(interruptedCountLine(log, "completed"));
}

}  // namespace kt
