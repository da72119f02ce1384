#include "menu/message_box.h"

#include <string>

#include "menu/centring.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/saved_screen.h"
#include "menu/text_box.h"

namespace kt {

void messageBox(Console& console, std::string_view text) {
  const SavedScreen saved(console);
  const int length = static_cast<int>(text.size());
  console.screen.setCursorShape(CursorShape::kHidden);
  textBox(console, 9, centredStart(40, length), 3, length + 2, "reversed", {"", std::string(text)});
  console.refresh();
  console.display.beep();
  getKey(console, false);
  setColour(console, "NORMAL");
  saved.restore(console);
  console.refresh();
}

}  // namespace kt
