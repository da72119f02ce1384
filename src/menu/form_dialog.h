#pragma once
// Form dialogs that ask for a command's arguments, and their one-line editor.
#include <string>
#include <vector>

#include "menu/console.h"

namespace kt {

struct FormField {
  std::string label;
  int width = 0;
  std::string value;  // the initial value, then the edited one
};

inline constexpr int kFormCompleted = 1;
inline constexpr int kFormCancelled = 0;

// Asks for the fields' values (kFormCompleted, the values updated) or is left
// with Esc (kFormCancelled, the values as they were). F1 shows the help topic
// of the title in lower case.
int formDialog(Console& console, int top, int left, const std::string& title, std::vector<FormField>& fields);

// Edits `value` in a field of `width` cells at (row, column); the key that
// ended the editing (Enter, Tab, Shift+Tab, F10, Esc, or with
// `acceptOtherKeys` any other extended key).
Key editField(Console& console, std::string& value, int row, int column, int width, bool acceptOtherKeys,
              const std::string& helpTopic);

}  // namespace kt
