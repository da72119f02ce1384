#pragma once
// The pop-up menu every menu of the front end uses.
#include <string>
#include <vector>

#include "menu/console.h"

namespace kt {

struct Menu {
  std::vector<std::string> texts;  // [0] the title, then the items (the last is "Quit")
  int top = 1, left = 1;
  int rows = 1;  // visible item rows
  // The highlighted item and the first visible one (1-based). A caller that
  // keeps a menu between calls gets the menu back where it was left.
  int highlighted = 1, firstVisible = 1;
  std::string helpTopic;
  bool clockRunning = false;

  int itemCount() const { return static_cast<int>(texts.size()) - 1; }
};

inline constexpr int kMenuCancelled = -1;

// Shows the menu until an item is chosen (its index) or Esc (kMenuCancelled);
// the screen under it is put back before returning. F1 opens the help viewer,
// Alt+Z a shell, Alt+Q ends the program (LeaveFrontEnd).
int runMenu(Console& console, Menu& menu);

// The item an item letter chooses: the first whose first letter is `key`,
// ignoring case; 0 when none.
int itemForLetter(const Menu& menu, char key);

}  // namespace kt
