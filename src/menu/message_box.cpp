#include "menu/message_box.h"

#include <string>

#include "menu/centring.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/saved_screen.h"
#include "menu/text_box.h"

namespace kt {

namespace {

// The longest text whose box still fits the screen (columns 3-80).
constexpr std::size_t kLongestText = 74;

// A longer text (a deep path + " not found!") shows its end, where the file
// name and the message are.
std::string fitted(std::string_view text) {
  if (text.size() <= kLongestText) return std::string(text);
  return "..." + std::string(text.substr(text.size() - (kLongestText - 3)));
}

}  // namespace

void messageBox(Console& console, std::string_view message) {
  const SavedScreen saved(console);
  const std::string text = fitted(message);
  const int length = static_cast<int>(text.size());
  console.screen.setCursorShape(CursorShape::kHidden);
  textBox(console, 9, centredStart(40, length), 3, length + 2, "reversed", {"", text});
  console.refresh();
  console.display.beep();
  getKey(console, false);
  setColour(console, "NORMAL");
  saved.restore(console);
  console.refresh();
}

}  // namespace kt
