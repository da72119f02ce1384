/*
 * Loads the file area table, offers its names in a scrolling menu that ends with Quit, and hands
 * back the chosen area's name and paths. The table is read again on every call, so the remembered
 * item and page are checked against its present size before the menu uses them. What the loader
 * prints is held back and shown in a message box before the menu opens.
 */
#include "menu/file_area_selection.h"

#include <algorithm>

#include "common/output_channel.h"
#include "fileareas/area_table.h"
#include "menu/centring.h"
#include "menu/menu_widget.h"
#include "menu/message_box.h"

namespace kt {

namespace {

constexpr int kMostVisibleRows = 15;

// Keeps what the area table's loader says (its message when there is no
// table) from the screen while in scope, so that it can be shown in a box.
class HeldOutput : public Screen {
 public:
  HeldOutput() : previous_(outputChannel().screen) { outputChannel().screen = this; }
  ~HeldOutput() override { outputChannel().screen = previous_; }
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;
  void show(std::string_view text) override { text_.append(text); }
  // The text without its line ends.
  std::string firstLine() const { return text_.substr(0, text_.find_first_of("\r\n")); }

 private:
  Screen* previous_;
  std::string text_;
};

AreaTable loadAreas(Console& console) {
  std::string message;
  AreaTable table;
  {
    // The inner scope ends before the message box opens, so the normal screen channel is back by
    // then. The text is copied out first because it goes away with held.
    HeldOutput held;
    table = loadAreaTable();
    message = held.firstLine();
  }
  if (!message.empty()) messageBox(console, message);
  return table;
}

Menu selectionMenu(const AreaTable& table, const FileAreaSelectionState& remembered) {
  Menu menu{.texts = {"Select File Area"}, .top = 5, .helpTopic = "select files area", .clockRunning = true};
  std::size_t longest = 0;
  for (const FileArea& area : table) {
    menu.texts.push_back(area.name);
    longest = std::max(longest, area.name.size());
  }
  menu.texts.push_back("Quit");
  menu.left = centredStart(40, static_cast<int>(longest));
  menu.rows = std::min(menu.itemCount(), kMostVisibleRows);
  const int areas = static_cast<int>(table.size());
  // With 20 areas there are 21 items in 15 rows, so the last full page starts at 21 - 15 + 1 = 7
  // and a remembered 10 falls back to 1. The item is checked against the areas alone, so a
  // remembered number that now falls on Quit also goes back to 1.
  const int lastFullPage = std::max(1, menu.itemCount() - menu.rows + 1);
  menu.highlighted = remembered.item >= 1 && remembered.item <= areas ? remembered.item : 1;
  menu.firstVisible = remembered.firstVisible >= 1 && remembered.firstVisible <= lastFullPage ? remembered.firstVisible : 1;
  return menu;
}

}  // namespace

SelectedArea selectFileArea(Console& console, FileAreaSelectionState& remembered) {
  const AreaTable table = loadAreas(console);
  Menu menu = selectionMenu(table, remembered);
  const int chosen = runMenu(console, menu);
  // Quit is the item just behind the areas, number size + 1. Leaving resets the page but keeps the
  // last chosen item.
  if (chosen == kMenuCancelled || chosen > static_cast<int>(table.size())) {
    remembered.firstVisible = 1;
    return {};
  }
  remembered.item = chosen;
  remembered.firstVisible = menu.firstVisible;
  const FileArea& area = table[static_cast<std::size_t>(chosen - 1)];
  return {area.name, area.listPath, area.path};
}

}  // namespace kt
