#include "fileareas/count_passes.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "common/text_file.h"
#include "fileareas/count_downloads.h"
#include "fileareas/list_line.h"
#include "fileareas/list_text.h"

namespace kt {

namespace {

// The lines of a list as they stand while the passes go over it.
class RaisingList {
 public:
  RaisingList(std::string_view bytes, std::span<const CountPass* const> passes) : lines_(splitTextLineViews(bytes)) {
    // Only the entries of sent names are indexed: a line whose name is none of
    // them is never raised, so its name never changes to one of them.
    std::unordered_set<std::string_view> names;
    for (const CountPass* pass : passes) names.insert(pass->names->begin(), pass->names->end());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (!isEntryLine(lines_[i])) continue;
      const std::string_view name = entryName(lines_[i]);
      if (names.count(name)) entries_[std::string(name)].push_back(i);
    }
  }

  // The entry lines that answer to one of `names` now, in list order.
  std::vector<std::size_t> linesNamed(const SentNames& names) const {
    std::vector<std::size_t> found;
    if (names.size() == 1) {
      if (auto entry = entries_.find(names.front()); entry != entries_.end()) found = entry->second;
      return found;
    }
    for (std::string_view name : std::unordered_set<std::string_view>(names.begin(), names.end())) {
      if (auto entry = entries_.find(std::string(name)); entry != entries_.end())
        found.insert(found.end(), entry->second.begin(), entry->second.end());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string_view line(std::size_t index) const { return lines_[index]; }

  // Raises the counter of line `index`; returns its digits.
  std::string raise(std::size_t index, const CounterStyle& style) {
    const std::string_view line = lines_[index];
    const std::string name(entryName(line));
    BumpedLine bumped = bumpCounter(line, style);
    // A counter inside the file name itself ("A[1].ZIP") changes the name the
    // line answers to from now on.
    const std::string newName(entryName(bumped.line));
    if (newName != name) {
      std::vector<std::size_t>& old = entries_[name];
      old.erase(std::find(old.begin(), old.end(), index));
      std::vector<std::size_t>& now = entries_[newName];
      now.insert(std::lower_bound(now.begin(), now.end(), index), index);
    }
    lines_[index] = raisedLines_.emplace_back(std::move(bumped.line));
    return std::move(bumped.digits);
  }

  std::string bytes() const { return joinListLines(lines_); }

 private:
  // Views into the list's bytes, or into raisedLines_ for the lines raised.
  std::vector<std::string_view> lines_;
  std::deque<std::string> raisedLines_;
  // The entry lines of each name that may be raised, in list order.
  std::unordered_map<std::string, std::vector<std::size_t>> entries_;
};

// Where each name stands in the order sent.
using SentAt = std::unordered_map<std::string_view, std::vector<std::size_t>>;

SentAt sentAt(const SentNames& names) {
  SentAt at;
  for (std::size_t i = 0; i < names.size(); ++i) at[names[i]].push_back(i);
  return at;
}

// The first place from `next` on where `name` was sent.
std::optional<std::size_t> sentFrom(const SentNames& names, const SentAt& at, std::string_view name,
                                    std::size_t next) {
  if (names.size() == 1) {
    if (next == 0 && names.front() == name) return 0;
    return std::nullopt;
  }
  auto sent = at.find(name);
  if (sent == at.end()) return std::nullopt;
  auto place = std::lower_bound(sent->second.begin(), sent->second.end(), next);
  if (place == sent->second.end()) return std::nullopt;
  return *place;
}

}  // namespace

RaisedList raiseCounters(std::string_view bytes, std::span<const CountPass* const> passes, const CounterStyle& style) {
  RaisedList result;
  RaisingList list(bytes, passes);
  for (std::size_t p = 0; p < passes.size(); ++p) {
    const CountPass& pass = *passes[p];
    const SentNames& names = *pass.names;
    const SentAt at = names.size() == 1 ? SentAt() : sentAt(names);
    for (std::size_t index : list.linesNamed(names)) {
      // The line is compared with the sent names in order; each that it
      // answers to raises it once.
      std::size_t next = 0;
      for (;;) {
        const std::string name(entryName(list.line(index)));
        const std::optional<std::size_t> sent = sentFrom(names, at, name, next);
        if (!sent) break;
        const std::string digits = list.raise(index, style);
        result.shown.push_back({p, counterRaisedLine(name, pass.areaName, digits)});
        next = *sent + 1;
      }
    }
  }
  result.bytes = list.bytes();
  return result;
}

}  // namespace kt
