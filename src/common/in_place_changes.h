#pragma once
// Bytes to be written over parts of files that stay where they are (files
// other programs hold open, changed record by record). Kept per file as runs
// that do not overlap, by offset: a later change of the same bytes replaces
// the earlier one, so the runs say what the file is to hold there in the end.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

class InPlaceChanges {
 public:
  // Offset -> the bytes that are to stand there; no two runs overlap.
  using Runs = std::map<std::uint64_t, std::string>;

  // `bytes` are to stand at `offset` of the file `path` (a path as env().open takes it).
  void add(const std::string& path, std::uint64_t offset, std::string_view bytes);
  // The same for bytes that now read `before`: only the runs that differ are
  // kept (runs a few equal bytes apart as one).
  void addDifferences(const std::string& path, std::uint64_t offset, std::string_view before, std::string_view after);

  bool empty() const;
  // The files in the order they were first changed, each with its runs.
  const std::vector<std::pair<std::string, Runs>>& files() const { return files_; }
  // `count` bytes of the file `path` from `offset`, as read into `buffer`,
  // with the runs over them.
  void overlay(const std::string& path, std::uint64_t offset, char* buffer, std::size_t count) const;
  // One past the last byte the runs of `path` change; 0 when none.
  std::uint64_t endOf(const std::string& path) const;

 private:
  Runs& runsOf(const std::string& path);
  const Runs* findRuns(const std::string& path) const;

  std::vector<std::pair<std::string, Runs>> files_;
};

}  // namespace kt
