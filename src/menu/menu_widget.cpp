/*
 * Shows a pop-up menu and runs its key loop until an item is chosen or the menu is cancelled.
 * runMenu settles the position, saves the screen, draws the frame once, then redraws the item rows
 * before each key it reads. The position lives in the caller's Menu: the key helpers change it in
 * place and the view holds a reference, so the next pass shows the move.
 */
#include "menu/menu_widget.h"

#include <algorithm>

#include "common/screen/screen_primitives.h"
#include "common/text.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/shell_escape.h"

namespace kt {

namespace {

constexpr std::uint8_t kBoxLeft = 0xC3, kBoxRight = 0xB4, kLine = 0xC4;

class MenuView {
 public:
  MenuView(Console& console, Menu& menu) : console_(console), menu_(menu) {
    // The title at index 0 is measured too, so it can set the width. The 2 added below is one
    // blank on either side.
    for (const std::string& text : menu.texts) width_ = std::max(width_, static_cast<int>(text.size()));
    width_ += 2;
    itemAttribute_ = console.colour() ? 23 : 7;
    barAttribute_ = console.colour() ? 113 : 112;
  }

  void drawFrame() {
    ScreenBuffer& screen = console_.screen;
    // Top border, title and separator come before the items, hence the 3: top 7 with 3 rows puts
    // the bottom border on row 13.
    const int bottom = menu_.top + menu_.rows + 3, right = menu_.left + width_ + 1;
    drawBox(screen, menu_.top, menu_.left, bottom, right, 7, console_.colour() ? 1 : 0);
    if (console_.colour()) {
      // The shadow lies one column right of the box and one row below it, so it starts at left + 1
      // and the side strip at top + 1.
      screen.paint(bottom + 1, menu_.left + 1, width_ + 2, kShadowAttribute);
      for (int row = menu_.top + 1; row <= bottom; ++row) screen.paint(row, right + 1, 1, kShadowAttribute);
    }
    screen.write(menu_.top + 1, menu_.left + 2, menu_.texts[0], itemAttribute_);
    // Drawn after the box because its ends replace two cells of the side borders.
    screen.put(menu_.top + 2, menu_.left, kBoxLeft, itemAttribute_);
    for (int i = 1; i <= width_; ++i) screen.put(menu_.top + 2, menu_.left + i, kLine, itemAttribute_);
    screen.put(menu_.top + 2, right, kBoxRight, itemAttribute_);
  }

  void drawItems() {
    ScreenBuffer& screen = console_.screen;
    for (int line = 0; line < menu_.rows; ++line) {
      const int item = menu_.firstVisible + line;
      const int row = menu_.top + 3 + line;
      std::string text = item <= menu_.itemCount() ? menu_.texts[static_cast<std::size_t>(item)] : std::string();
      // Padding gives the bar its full length and wipes what a longer item left on this row before
      // scrolling.
      text.resize(static_cast<std::size_t>(width_ - 2), ' ');
      screen.write(row, menu_.left + 2, text, item == menu_.highlighted ? barAttribute_ : itemAttribute_);
    }
  }

 private:
  Console& console_;
  Menu& menu_;
  int width_ = 0;
  std::uint8_t itemAttribute_ = 7, barAttribute_ = 112;
};

// Keeps the highlighted item and the first visible one within the menu.
void settle(Menu& menu) {
  const int count = menu.itemCount();
  menu.rows = std::max(1, menu.rows);
  if (menu.highlighted < 1 || menu.highlighted > count) menu.highlighted = 1;
  // The last window that is still full: 22 items in 15 rows give 8. A list shorter than the window
  // gives 1.
  const int lastFirst = std::max(1, count - menu.rows + 1);
  menu.firstVisible = std::clamp(menu.firstVisible, 1, lastFirst);
  if (menu.highlighted < menu.firstVisible) menu.firstVisible = menu.highlighted;
  if (menu.highlighted >= menu.firstVisible + menu.rows) menu.firstVisible = menu.highlighted - menu.rows + 1;
}

void moveBy(Menu& menu, int step) {
  const int count = menu.itemCount();
  const bool allVisible = count <= menu.rows;
  int next = menu.highlighted + step;
  // The ends wrap only when nothing needs scrolling; in a longer list the bar stops there.
  if (next < 1) next = allVisible ? count : 1;
  if (next > count) next = allVisible ? 1 : count;
  menu.highlighted = next;
  if (next < menu.firstVisible) menu.firstVisible = next;
  if (next >= menu.firstVisible + menu.rows) menu.firstVisible = next - menu.rows + 1;
}

void pageUp(Menu& menu) {
  menu.highlighted -= menu.rows;
  menu.firstVisible -= menu.rows;
  // Near the start both go to 1 instead of keeping the bar's line: with 15 rows, item 17 in a
  // window from 16 becomes 2 and 1, then 1 and 1.
  if (menu.highlighted < menu.rows || menu.firstVisible < 1) {
    menu.highlighted = 1;
    menu.firstVisible = 1;
  }
}

void pageDown(Menu& menu) {
  const int count = menu.itemCount();
  menu.highlighted += menu.rows;
  menu.firstVisible += menu.rows;
  // A window that would pass the end becomes the last full one with the bar on the last item: 22
  // items, 15 rows, item 2 gives 22 and 8.
  if (menu.firstVisible + menu.rows - 1 > count || menu.highlighted > count) {
    menu.highlighted = count;
    menu.firstVisible = std::max(1, count - menu.rows + 1);
  }
}

}  // namespace

int itemForLetter(const Menu& menu, char key) {
  const char wanted = toUpperChar(key);
  for (int item = 1; item <= menu.itemCount(); ++item) {
    const std::string& text = menu.texts[static_cast<std::size_t>(item)];
    if (!text.empty() && toUpperChar(text[0]) == wanted) return item;
  }
  return 0;
}

int runMenu(Console& console, Menu& menu) {
  // Must come before the view and the loop, which rely on at least one row and a highlighted item
  // inside the window.
  settle(menu);
  const SavedRect saved = saveScreenRect(console.screen, menu.top, 1, kScreenRows, kScreenColumns);
  const CursorShape cursor = console.screen.cursorShape();
  console.screen.setCursorShape(CursorShape::kHidden);
  MenuView view(console, menu);
  view.drawFrame();
  int chosen = kMenuCancelled;
  while (true) {
    view.drawItems();
    const Key key = getKey(console, menu.clockRunning);
    if (key == keys::kEnter) {
      chosen = menu.highlighted;
      break;
    }
    if (key == keys::kEsc) break;
    if (key == keys::kUp) moveBy(menu, -1);
    else if (key == keys::kDown) moveBy(menu, 1);
    else if (key == keys::kPgUp) pageUp(menu);
    else if (key == keys::kPgDn) pageDown(menu);
    else if (key == keys::kHome) menu.highlighted = menu.firstVisible = 1;
    else if (key == keys::kEnd) {
      menu.highlighted = menu.itemCount();
      menu.firstVisible = std::max(1, menu.itemCount() - menu.rows + 1);
    } else if (key == keys::kF1) {
      if (console.showHelp) console.showHelp(menu.helpTopic);
    } else if (key == keys::kAltQ) {
      throw LeaveFrontEnd{0};
    } else if (key == keys::kAltZ) {
      runShellEscape(console);
    } else if (!key.isExtended()) {
      // A letter chooses at once, without Enter; 0 means no match and the loop goes on. settle
      // then scrolls the item into view for a caller that reopens the menu.
      if (int item = itemForLetter(menu, static_cast<char>(key.character))) {
        menu.highlighted = item;
        settle(menu);
        chosen = item;
        break;
      }
    }
  }
  restoreScreenRect(console.screen, menu.top, 1, saved);
  console.screen.setCursorShape(cursor);
  return chosen;
}

}  // namespace kt
