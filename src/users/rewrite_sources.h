#pragma once
// The old files of a family rewrite, held open from before the first read to
// the end, each with what it was at that moment. The DOS nodes take no lock:
// a node may change a record in place or append records while the rewrite
// reads and writes. Before the decision the rewrite looks again (unchanged);
// after its renames it takes what a node appended to an old file in the
// moment between (appendedSinceNoted), through the descriptor still open, as
// the old file's name then belongs to the new one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

class RewriteSources {
 public:
  // Opens and notes every path; a file that does not exist is noted as missing.
  // The files are read after this, so that a change made while they are read
  // shows at the next look.
  explicit RewriteSources(const std::vector<std::string>& paths);

  // True when every name still names the file noted, unchanged (length,
  // modification and change times), and a missing file is still missing.
  bool unchanged() const;

  // True when a noted file is now shorter than it was, or gone: something
  // other than a node (which appends or changes records in place) cut it.
  bool cutShort() const;

  // What file `index` was when noted; nothing when it did not exist.
  const std::optional<FileStatus>& noted(std::size_t index) const { return files_[index].noted; }

  // The bytes appended to old file `index` since it was noted; empty when it
  // grew by none or did not exist. A node still writing into it is waited
  // for a moment first.
  std::string appendedSinceNoted(std::size_t index) const;

 private:
  struct Source {
    std::string path;
    std::unique_ptr<File> file;
    std::optional<FileStatus> noted;
  };
  std::vector<Source> files_;
};

}  // namespace kt
