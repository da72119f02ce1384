#include "common/in_place_changes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kt {

namespace {

// Differing runs fewer equal bytes apart than this are kept as one: a run
// costs its offset and length in a record.
constexpr std::size_t kJoinedGap = 12;

}  // namespace

InPlaceChanges::Runs& InPlaceChanges::runsOf(const std::string& path) {
  for (auto& [name, runs] : files_)
    if (name == path) return runs;
  files_.emplace_back(path, Runs{});
  return files_.back().second;
}

const InPlaceChanges::Runs* InPlaceChanges::findRuns(const std::string& path) const {
  for (const auto& [name, runs] : files_)
    if (name == path) return &runs;
  return nullptr;
}

void InPlaceChanges::add(const std::string& path, std::uint64_t offset, std::string_view bytes) {
  if (bytes.empty()) return;
  Runs& runs = runsOf(path);
  const std::uint64_t end = offset + bytes.size();
  std::uint64_t start = offset;
  std::string merged(bytes);
  auto next = runs.lower_bound(offset);
  // A run that begins before the new bytes and reaches them keeps its head (and its tail past them).
  if (next != runs.begin()) {
    auto before = std::prev(next);
    const std::uint64_t beforeEnd = before->first + before->second.size();
    if (beforeEnd >= offset) {
      std::string joined = before->second.substr(0, static_cast<std::size_t>(offset - before->first));
      joined += merged;
      if (beforeEnd > end) joined += before->second.substr(static_cast<std::size_t>(end - before->first));
      merged = std::move(joined);
      start = before->first;
      next = runs.erase(before);
    }
  }
  // Runs that begin inside the new bytes (or just after them) keep only what lies past them.
  const std::uint64_t mergedEnd = start + merged.size();
  while (next != runs.end() && next->first <= mergedEnd) {
    const std::uint64_t nextEnd = next->first + next->second.size();
    if (nextEnd > mergedEnd) merged += next->second.substr(static_cast<std::size_t>(mergedEnd - next->first));
    next = runs.erase(next);
  }
  runs.emplace(start, std::move(merged));
}

void InPlaceChanges::addDifferences(const std::string& path, std::uint64_t offset, std::string_view before,
                                    std::string_view after) {
  auto differs = [&](std::size_t i) { return i >= before.size() || before[i] != after[i]; };
  std::size_t i = 0;
  while (i < after.size()) {
    while (i < after.size() && !differs(i)) ++i;
    if (i == after.size()) break;
    const std::size_t from = i;
    std::size_t to = i + 1;  // one past the last differing byte of the run
    for (std::size_t equal = 0; i < after.size() && equal < kJoinedGap; ++i) {
      if (differs(i)) {
        to = i + 1;
        equal = 0;
      } else {
        ++equal;
      }
    }
    add(path, offset + from, after.substr(from, to - from));
    i = to;
  }
}

bool InPlaceChanges::empty() const {
  return std::all_of(files_.begin(), files_.end(), [](const auto& file) { return file.second.empty(); });
}

void InPlaceChanges::overlay(const std::string& path, std::uint64_t offset, char* buffer, std::size_t count) const {
  const Runs* runs = findRuns(path);
  if (!runs || count == 0) return;
  const std::uint64_t end = offset + count;
  auto run = runs->upper_bound(offset);
  if (run != runs->begin()) --run;
  for (; run != runs->end() && run->first < end; ++run) {
    const std::uint64_t runEnd = run->first + run->second.size();
    if (runEnd <= offset) continue;
    const std::uint64_t from = std::max(offset, run->first), to = std::min(end, runEnd);
    std::memcpy(buffer + (from - offset), run->second.data() + (from - run->first), static_cast<std::size_t>(to - from));
  }
}

std::uint64_t InPlaceChanges::endOf(const std::string& path) const {
  const Runs* runs = findRuns(path);
  if (!runs || runs->empty()) return 0;
  const auto& last = *runs->rbegin();
  return last.first + last.second.size();
}

}  // namespace kt
