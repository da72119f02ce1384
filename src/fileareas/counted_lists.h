#pragma once
// The lists whose download counters one run raises: each locked and read
// once, raised in memory, and written back once at the end, keeping its date
// and time stamp. Several areas may share a list; a raise through each of them
// counts.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/family_lock.h"
#include "fileareas/area_table.h"
#include "fileareas/download_counter.h"

namespace kt {

// Held in place (its lines are views into its own bytes).
struct CountedList {
  std::string path;
  bool present = false;
  bool reported = false;
  std::string oldBytes;
  // The lines as they stand now: views into oldBytes, or into raisedLines
  // for the lines raised.
  std::vector<std::string_view> lines;
  std::deque<std::string> raisedLines;
  // The entry lines of each file name that may be raised, in list order.
  std::unordered_map<std::string, std::vector<std::size_t>> entries;
};

class CountedLists {
 public:
  // Locks (in path order, as every run does) and reads the lists. Only the
  // entries of `names` are indexed: a line whose name is none of them is never
  // raised, so its name never changes to one of them.
  CountedLists(const std::vector<std::string>& listPaths, const std::unordered_set<std::string>& names);

  // The area's list; nothing, after one line naming it, when it is missing.
  CountedList* listOf(const FileArea& area);
  // Raises the counter of line `index`; its "File: " line is shown with the others.
  void raise(CountedList& list, std::size_t index, const FileArea& area, const CounterStyle& style);
  // Shows the lines of the raises and writes every list whose bytes changed.
  void writeBack();

 private:
  // The screen lines of the run, shown in one piece before the lists are written.
  std::string screen_;
  std::map<std::string, CountedList> lists_;
  std::vector<FamilyLock> locks_;
};

}  // namespace kt
