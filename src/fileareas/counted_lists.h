#pragma once
// Raising the download counters of one run: every list the passes name is
// locked (in path order, as every run does), read once, raised in memory and
// written back once, keeping its date and time stamp; several areas may share
// a list, and a raise through each of them counts. A line a node appends to a
// list meanwhile is a new upload: it has no count yet and stays as it is.
//
// With a marker for the log the counts come from, every count is added once,
// whatever cuts the run off: the new lists are written and on the disk (their
// names too), then one work record (count_record.h) names what is about to
// happen, then the lists are put in place and their directories flushed, the
// marker is appended and flushed, and the record is removed. The next run on
// the log finishes a run cut off after its record (finishInterruptedCount);
// new lists that no record names it removes, saying so.
#include <optional>
#include <string>
#include <vector>

#include "fileareas/count_passes.h"
#include "fileareas/download_counter.h"

namespace kt {

// The lines that end the part of a log counted, appended once the counts are in.
struct LogMarker {
  std::string log;
  std::string lines;
};

// Applies the passes, shows one "File: " line for each raise (and one line
// for each missing list) once the lists are in place, and appends the marker.
void raiseCounts(const std::vector<CountPass>& passes, const CounterStyle& style,
                 const std::optional<LogMarker>& marker = {});

// Appends `lines` to `log` and puts them on the disk.
void appendMarker(const std::string& log, const std::string& lines);

// The line that tells of a run on `log` cut off, as its remains were found:
// "completed" or "undone".
std::string interruptedCountLine(const std::string& log, const char* how);

}  // namespace kt
