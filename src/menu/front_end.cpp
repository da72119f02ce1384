#include "menu/front_end.h"

#include "menu/colours.h"
#include "menu/menu_widget.h"

namespace kt {

int runMenuFrontEnd(Console& console) {
  int status = 0;
  try {
    console.screen.clear(namedColour(console.mode, "NORMAL INFO").value_or(kWhiteOnBlack));
    Menu menu{.texts = {"Main Menu", "Exit To DOS", "Quit"}, .top = 7, .left = 33, .rows = 2, .clockRunning = true};
    while (runMenu(console, menu) != kMenuCancelled) {
    }
  } catch (const LeaveFrontEnd& leave) {
    status = leave.status;
  }
  console.screen.clear(kWhiteOnBlack);
  console.refresh();
  return status;
}

}  // namespace kt
