#pragma once
// The counts a run adds to a list, as passes over its entry lines, so that
// they can be added to the list as it is at any moment (the list a node has
// appended to meanwhile, or the list a run cut off left): in each pass every
// entry line is matched against the sent names in turn and raised once for
// each name it answers to, its name changing as its counter rises
// ("A[1].ZIP" answers to "A[02].ZIP" next).
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fileareas/download_counter.h"

namespace kt {

using SentNames = std::vector<std::string>;

struct CountPass {
  std::string listPath;
  std::string areaName;  // for the screen
  // Passes of one run may share their names.
  std::shared_ptr<const SentNames> names;
};

struct RaisedList {
  std::string bytes;  // the list with its counters raised, every line ended with CR LF
  struct Shown {
    std::size_t pass;  // the number of the pass in the span given
    std::string line;  // its "File: " line
  };
  std::vector<Shown> shown;  // in the order of the raises
};

// `bytes` with the passes applied in order (the text ends at a byte 26).
RaisedList raiseCounters(std::string_view bytes, std::span<const CountPass* const> passes, const CounterStyle& style);

}  // namespace kt
