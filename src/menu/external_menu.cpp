#include "menu/external_menu.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/text_file.h"
#include "menu/colours.h"
#include "menu/menu_widget.h"
#include "menu/message_box.h"
#include "menu/shell_escape.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kMostVisibleRows = 14;
// The longest menu text whose box still fits the screen from column 30.
constexpr std::size_t kLongestMenuText = 47;

struct ExternalUtility {
  std::string menuText;
  std::string directory;  // a BBS path, without a trailing backslash
  std::string commandLine;
};

// One line of external.mnu: menu text, directory and command line, split at
// the first two "|" (the command line may hold more); nothing when the line
// has fewer than two.
std::optional<ExternalUtility> parseLine(const std::string& line) {
  const std::size_t first = line.find('|');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = line.find('|', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return ExternalUtility{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

// The utilities of external.mnu in file order (none without the file); nothing
// when a line is not in the form.
std::optional<std::vector<ExternalUtility>> loadUtilities() {
  const std::string file = env().programDir() + "external.mnu";
  std::vector<ExternalUtility> utilities;
  if (!fileExists(file)) return utilities;
  for (const std::string& line : readTextLines(file)) {
    std::optional<ExternalUtility> utility = parseLine(line);
    if (!utility) return std::nullopt;
    utilities.push_back(*utility);
  }
  return utilities;
}

// The directory as a path to run in: "D:" alone is the root of drive D.
std::string runDirectory(const std::string& directory) {
  return directory.size() == 2 && directory[1] == ':' ? directory + "\\" : directory;
}

bool directoryThere(const std::string& directory) {
  if (directory.empty()) return false;
  try {
    return env().directoryExists(runDirectory(directory));
  } catch (const DosError&) {
    return false;
  }
}

// Runs the sysop's command line through the command interpreter in the
// utility's directory, on a cleared screen. Our own current directory is
// not changed: only the utility runs there.
void runUtility(Console& console, const ExternalUtility& utility) {
  const ScreenBuffer saved = console.screen;
  const CursorShape shape = console.screen.cursorShape();
  console.screen.clear(kWhiteOnBlack);
  console.screen.setCursor(1, 1);
  console.screen.setCursorShape(CursorShape::kUnderline);
  std::optional<int> status;
  runOutsideFrontEnd(console, [&] {
    status = env().runProgram({.arguments = {"/bin/sh", "-c", utility.commandLine}, .directory = runDirectory(utility.directory)});
  });
  console.screen = saved;
  console.screen.setCursorShape(shape);
  console.refresh();
  if (!status) messageBox(console, utility.directory + " not found!");
}

}  // namespace

void runExternalMenu(Console& console) {
  std::optional<std::vector<ExternalUtility>> utilities;
  try {
    utilities = loadUtilities();
  } catch (const DosError&) {
  }
  if (!utilities) {
    messageBox(console, "Error in External.Mnu file!");
    return;
  }
  Menu menu{.texts = {"External Utilities"},
            .top = 6,
            .left = 30,
            .helpTopic = "external menu",
            .clockRunning = true};
  for (const ExternalUtility& utility : *utilities) menu.texts.push_back(utility.menuText.substr(0, kLongestMenuText));
  menu.texts.push_back("Quit");
  menu.rows = std::min(menu.itemCount(), kMostVisibleRows);
  const int quit = menu.itemCount();
  while (true) {
    const int chosen = runMenu(console, menu);
    if (chosen == kMenuCancelled || chosen == quit) return;
    const ExternalUtility& utility = (*utilities)[static_cast<std::size_t>(chosen - 1)];
    if (!directoryThere(utility.directory)) {
      messageBox(console, utility.directory + " not found!");
      continue;
    }
    runUtility(console, utility);
  }
}

}  // namespace kt
