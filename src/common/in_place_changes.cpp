#include "common/in_place_changes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kt {

namespace {

// Differing runs fewer equal bytes apart than this are kept as one: a run
// costs its offset and length in a record.
constexpr std::size_t kJoinedGap = 12;

// The first index from `i` below `end` where `a` and `b` differ; `end` when
// none. Eight bytes at a time: a scan compares whole spans of records.
std::size_t firstDifference(const char* a, const char* b, std::size_t i, std::size_t end) {
  for (; i + 8 <= end; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < end && a[i] == b[i]) ++i;
  return i;
}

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
  const std::size_t common = std::min(before.size(), after.size());
  // The first byte from `i` on, below `limit`, that differs (a byte past
  // `before` always does); `limit` when there is none.
  auto nextDifference = [&](std::size_t i, std::size_t limit) {
    const std::size_t end = std::min(limit, common);
    if (i < end) i = firstDifference(before.data(), after.data(), i, end);
    if (i < end) return i;
    return limit > common ? std::max(i, common) : limit;
  };
  std::size_t from = nextDifference(0, after.size());
  while (from < after.size()) {
    std::size_t to = from + 1;  // one past the last differing byte of the run
    while (to < after.size()) {
      const std::size_t limit = std::min(after.size(), to + kJoinedGap);
      const std::size_t next = nextDifference(to, limit);
      if (next >= limit) break;
      to = next >= common ? after.size() : next + 1;
    }
    add(path, offset + from, after.substr(from, to - from));
    from = nextDifference(to, after.size());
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
