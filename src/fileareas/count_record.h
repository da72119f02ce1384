#pragma once
// The work record of a download count (see work_record.h): what a run is
// about to do once its new lists are on the disk, so that a run cut off by a
// kill or a power failure is finished by the next one, every count added once.
// It names the marker to append to the log (and the log's length before it),
// and for each list its hidden new file, the length and CRC of the bytes the
// counts were added to, and the counts themselves, so that they can be added
// again to the list as a node has left it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileareas/count_passes.h"
#include "fileareas/download_counter.h"

namespace kt {

struct CountRecord {
  std::string log;
  std::uint64_t logLength = 0;
  std::string logEnd;  // its last two bytes then (fewer in a shorter log)
  std::string marker;  // the lines appended to the log
  CounterStyle style;
  struct List {
    std::string path;
    std::string newFile;
    std::uint64_t readLength = 0;
    std::int32_t readCrc = 0;
    // The names of each pass, in order; passes may share them.
    std::vector<std::shared_ptr<const SentNames>> passes;
  };
  std::vector<List> lists;
};

std::string countRecordText(const CountRecord& record);
// Nothing for a text that is not a count record.
std::optional<CountRecord> parseCountRecord(std::string_view text);

// The record of the runs on `log`: a hidden file beside it.
std::string countRecordPath(const std::string& log);
// The hidden new file of `listPath` that a run on `log` writes; runs on other
// logs write their own, so that no run takes another's for a leftover.
class CountNewFiles {
 public:
  explicit CountNewFiles(const std::string& log);
  std::string of(const std::string& listPath) const;

 private:
  std::string suffix_;
};

}  // namespace kt
