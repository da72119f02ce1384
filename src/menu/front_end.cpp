/*
 * Draws the main screen and runs the main menu, which opens the submenus, the external menu and
 * the about box until the user confirms leaving. Code further down can also end the front end from
 * any depth by throwing LeaveFrontEnd, whose status becomes the return value. The temporary files
 * are removed on a normal exit, on LeaveFrontEnd and on other exceptions.
 */
#include "menu/front_end.h"

#include "menu/about_box.h"
#include "menu/colours.h"
#include "menu/command_patterns.h"
#include "menu/external_menu.h"
#include "menu/help_viewer.h"
#include "menu/main_screen.h"
#include "menu/menu_tree.h"

namespace kt {

namespace {

// The numbers must follow the order of the texts in mainMenu, where entry 0 is the title and the
// items count from 1.
enum MainItem { kUserBase = 1, kFilesBase, kMessageBase, kSystemFiles, kDoors, kMiscellaneous, kExternal, kAbout, kQuit };

Menu mainMenu() {
  return Menu{.texts = {"Main Menu", "User Base", "Files Base", "Message Base", "System Files", "Doors",
                        "Miscellaneous", "Ext Utilities", "About KTool", "Quit"},
              .top = 7,
              .left = 33,
              .rows = 9,
              .helpTopic = "main menu",
              .clockRunning = true};
}

// True when the sysop chose to leave.
bool quitChosen(Console& console) {
  Menu quit{.texts = {"Quit KTool", "Return To Main Menu", "Exit To DOS"},
            .top = 8,
            .left = 30,
            .rows = 2,
            .helpTopic = "quit ktool",
            .clockRunning = true};
  // Item 2 is the exit to DOS. Item 1 and Esc both give false and lead back to the main menu.
  return runMenu(console, quit) == 2;
}

void runMainMenu(Console& console) {
  MenuTree tree;
  // The menu is made outside the loop so that its highlighted item lasts from one round to the
  // next; only a declined quit sets it back to the first.
  Menu menu = mainMenu();
  while (true) {
    switch (runMenu(console, menu)) {
      case kUserBase: runCommandMenu(console, tree.userBase); break;
      case kFilesBase: runCommandMenu(console, tree.files); break;
      case kMessageBase: runCommandMenu(console, tree.messageBase); break;
      case kSystemFiles: runCommandMenu(console, tree.systemFiles); break;
      case kDoors: runCommandMenu(console, tree.doors); break;
      case kMiscellaneous: runCommandMenu(console, tree.miscellaneous); break;
      case kExternal: runExternalMenu(console); break;
      case kAbout: showAbout(console); break;
      default:  // Quit or Esc
        if (quitChosen(console)) return;
        menu.highlighted = menu.firstVisible = 1;
    }
  }
}

}  // namespace

int runMenuFrontEnd(Console& console) {
  // A help function set by the caller is kept. The default one refers to this console, so it must
  // not be called once the console is gone.
  if (!console.showHelp) console.showHelp = [&console](const std::string& topic) { showHelpViewer(console, topic); };
  int status = 0;
  try {
    drawMainScreen(console);
    runMainMenu(console);
  } catch (const LeaveFrontEnd& leave) {
    status = leave.status;
  } catch (...) {
    removeFrontEndTemporaryFiles();
    throw;
  }
  removeFrontEndTemporaryFiles();
  clearToWhiteOnBlack(console);
  return status;
}

}  // namespace kt
