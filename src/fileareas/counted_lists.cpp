#include "fileareas/counted_lists.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "common/crc32.h"
#include "common/directory_sync.h"
#include "common/family_lock.h"
#include "common/file_helpers.h"
#include "common/live_rewrite.h"
#include "common/output_channel.h"
#include "common/text_append.h"
#include "common/text_file.h"
#include "common/work_record.h"
#include "fileareas/area_selection.h"
#include "fileareas/count_record.h"
#include "fileareas/list_rewrite_batch.h"

namespace kt {

namespace {

// New lists written before the disk is waited for: open files stay few, and
// the disk is waited for once per batch rather than once per list.
constexpr std::size_t kPreparedAtOnce = 32;

struct CountedList {
  std::string path;  // as the first area that names it spells it
  std::vector<const CountPass*> passes;
  std::vector<std::size_t> numbers;  // of the passes in the run
  std::unique_ptr<LiveRewrite> rewrite;
  std::shared_ptr<RaisedList> raised;  // by the work's last run
};

// A screen line of the run, in the order of its pass.
struct ShownLine {
  std::size_t pass;
  std::string line;
};

// Writes the record of the run and keeps the new lists it names. When the
// record cannot be written, the new lists stay only if a whole record stands
// all the same (the next run finishes it); else they go with their rewrites.
void writeRecord(const std::string& recordPath, const CountRecord& record, std::span<LiveRewrite* const> rewrites) {
  try {
    writeWorkRecord(recordPath, countRecordText(record));
  } catch (const DosError&) {
    bool stands = true;
    try {
      stands = readWorkRecord(recordPath).has_value();
    } catch (const DosError&) {
    }
    if (stands)
      for (LiveRewrite* rewrite : rewrites) rewrite->keepNewFile();
    throw;
  }
  for (LiveRewrite* rewrite : rewrites) rewrite->keepNewFile();
}

CountRecord recordOf(const LogMarker& marker, const CounterStyle& style, const CountNewFiles& newFiles,
                     std::span<CountedList* const> lists) {
  CountRecord record{marker.log, 0, {}, marker.lines, style, {}};
  {
    std::unique_ptr<File> log = env().open(marker.log, OpenMode::kRead);
    record.logLength = log->length();
    record.logEnd.resize(static_cast<std::size_t>(std::min<std::uint64_t>(record.logLength, 2)));
    record.logEnd.resize(log->readAt(record.logLength - record.logEnd.size(), record.logEnd.data(), record.logEnd.size()));
  }
  for (const CountedList* list : lists) {
    const std::string_view source = list->rewrite->source();
    CountRecord::List& entry = record.lists.emplace_back();
    entry.path = list->path;
    entry.newFile = newFiles.of(list->path);
    entry.readLength = source.size();
    entry.readCrc = crc32(source);
    for (const CountPass* pass : list->passes) entry.passes.push_back(pass->names);
  }
  return record;
}

// The lists the passes name, one for every spelling of each, in path order.
std::map<std::string, CountedList> listsOf(const std::vector<CountPass>& passes) {
  std::map<std::string, CountedList> lists;
  std::unordered_map<std::string, CountedList*> spelled;  // each spelling looked up once
  for (std::size_t i = 0; i < passes.size(); ++i) {
    CountedList*& known = spelled[passes[i].listPath];
    if (!known) known = &lists[listKey(passes[i].listPath)];
    if (known->path.empty()) known->path = passes[i].listPath;
    known->passes.push_back(&passes[i]);
    known->numbers.push_back(i);
  }
  return lists;
}

// Reads the list and adds its counts; `newFile` empty: the usual hidden name.
void startRewrite(CountedList& list, const CounterStyle& style, std::string newFile) {
  list.raised = std::make_shared<RaisedList>();
  list.rewrite = std::make_unique<LiveRewrite>(
      list.path,
      [passes = list.passes, style, raised = list.raised](std::string_view source, FileRewrite& target) {
        *raised = raiseCounters(source, passes, style);
        target.write(raised->bytes);
      },
      AppendedLines::kKeepAsTheyAre, RewriteStamp::kKeepOld, SourceReading::kCopied, NewFile{std::move(newFile), false});
}

// The lines of the run in the order of their passes, in one piece.
void showInOrder(std::vector<ShownLine>& shown) {
  std::stable_sort(shown.begin(), shown.end(), [](const ShownLine& a, const ShownLine& b) { return a.pass < b.pass; });
  std::string screen;
  for (const ShownLine& line : shown) screen += line.line;
  if (!screen.empty()) writeLine(screen);
}

}  // namespace

std::string interruptedCountLine(const std::string& log, const char* how) {
  return "An interrupted download count of " + log + " was " + how + "." + crlf(1);
}

void appendMarker(const std::string& log, const std::string& lines) {
  appendTextLines(log, lines);
  syncFile(log);
}

void raiseCounts(const std::vector<CountPass>& passes, const CounterStyle& style,
                 const std::optional<LogMarker>& marker) {
  std::map<std::string, CountedList> lists = listsOf(passes);
  std::vector<ShownLine> shown;
  std::vector<FamilyLock> locks;
  std::vector<CountedList*> present;
  for (auto& [key, list] : lists) {
    if (!fileExists(list.path)) {
      shown.push_back({list.numbers.front(), list.path + " not found." + crlf(1)});
      continue;
    }
    locks.push_back(lockList(list.path));
    present.push_back(&list);
  }

  const std::optional<CountNewFiles> newFiles = marker ? std::optional<CountNewFiles>(marker->log) : std::nullopt;
  // New lists that a run cut off before its record left are replaced, which undoes that run.
  bool leftovers = false;
  std::vector<CountedList*> changed;
  std::vector<LiveRewrite*> rewrites;
  std::size_t prepared = 0;
  for (CountedList* list : present) {
    startRewrite(*list, style, newFiles ? newFiles->of(list->path) : std::string());
    leftovers |= list->rewrite->foundLeftover();
    if (list->raised->bytes == list->rewrite->source()) {
      list->rewrite.reset();  // nothing raised: the list stays as it is
      continue;
    }
    list->rewrite->finishWriting();
    changed.push_back(list);
    rewrites.push_back(list->rewrite.get());
    if (rewrites.size() - prepared >= kPreparedAtOnce) {
      for (; prepared < rewrites.size(); ++prepared) rewrites[prepared]->prepare();
    }
  }
  if (leftovers && marker) writeLine(interruptedCountLine(marker->log, "undone"));

  const bool recorded = marker && !rewrites.empty();
  const std::string recordPath = marker ? countRecordPath(marker->log) : std::string();
  std::size_t inPlace = 0;
  std::function<void()> record;
  if (recorded) record = [&] { writeRecord(recordPath, recordOf(*marker, style, *newFiles, changed), rewrites); };
  putInPlaceTogether(rewrites, inPlace, record);
  if (marker) appendMarker(marker->log, marker->lines);
  if (recorded) removeWorkRecord(recordPath);

  for (const CountedList* list : changed) {
    for (RaisedList::Shown& line : list->raised->shown) shown.push_back({list->numbers[line.pass], std::move(line.line)});
  }
  showInOrder(shown);
}

}  // namespace kt
