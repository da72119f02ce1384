#pragma once
// Writing changed records of a file read whole back in place: one open of the
// file, each run of neighbouring records in a single write. Records that are not
// marked are not written at all; the file is not opened when none is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

template <typename Record>
void writeBackRecords(const std::string& path, const std::vector<Record>& records, const std::vector<bool>& marked) {
  std::unique_ptr<File> file;
  std::string run;
  std::size_t runStart = 0;
  auto flush = [&] {
    if (run.empty()) return;
    if (!file) file = env().open(path, OpenMode::kReadWrite);
    file->writeAt(static_cast<std::uint64_t>(runStart) * Record::kSize, run.data(), run.size());
    run.clear();
  };
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!marked[i]) {
      flush();
      continue;
    }
    if (run.empty()) runStart = i;
    run.append(records[i].bytes());
  }
  flush();
  if (file) file->close();
}

}  // namespace kt
