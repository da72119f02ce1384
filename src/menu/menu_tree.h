#pragma once
// The menus of the front end and their items.
#include <functional>
#include <vector>

#include "menu/file_area_selection.h"
#include "menu/menu_item.h"
#include "menu/menu_widget.h"

namespace kt {

struct CommandMenu {
  Menu menu;                       // its texts: the title, the items' texts, "Quit"
  std::vector<CommandItem> items;  // item i of the menu is items[i - 1]
};

struct MenuTree {
  MenuTree();
  MenuTree(const MenuTree&) = delete;
  MenuTree& operator=(const MenuTree&) = delete;

  CommandMenu userBase, files, messageBase, systemFiles, doors, miscellaneous;
  FileAreaSelectionState areaSelection;  // remembered for the whole run
};

// Runs a submenu from its first item until "Quit" or Esc.
void runCommandMenu(Console& console, CommandMenu& menu);

// Asks for the item's arguments (when it has a dialog) and runs it.
void runCommandItem(Console& console, CommandItem& item);

}  // namespace kt
