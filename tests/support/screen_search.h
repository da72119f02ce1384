#pragma once
// For tests: whether a text stands anywhere on a scripted console's screen
// (a message box's text, wherever the box is centred).
#include <string>

#include "support/scripted_console.h"

namespace kt::fixture {

inline bool screenHolds(const ::fixture::ScriptedConsole& scripted, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row)
    if (scripted.text(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace kt::fixture
