#pragma once
#include <string>

#include "menu/console.h"

namespace kt {

struct SelectedArea {
  std::string name;  // empty: the user left without choosing
  std::string listPath;
  std::string directory;
};

// What the selection remembers for the whole run: the last chosen item and
// the first visible one of its menu.
struct FileAreaSelectionState {
  int item = 1;
  int firstVisible = 1;
};

SelectedArea selectFileArea(Console& console, FileAreaSelectionState& remembered);

}  // namespace kt
