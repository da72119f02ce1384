/*
 * Draws a boxed form with a framed input line for each field and lets the user move between the
 * fields until the form is completed or cancelled. The longest label and the widest field fix the
 * layout. The drawing and the editing both take their rows and columns from FormLayout, so that
 * the editor lands inside the drawn frames. Edited text reaches the caller's fields only on
 * completion, while the screen is put back after Esc as well.
 */
#include "menu/form_dialog.h"

#include <algorithm>

#include "common/text.h"
#include "menu/centring.h"
#include "menu/saved_screen.h"
#include "menu/text_box.h"

namespace kt {

namespace {

constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kLine = '\xC4', kSide = '\xB3';

// A field takes three rows: frame top, text and frame bottom. With top 6, left 10 and a longest
// label of 15, the text rows are 8, 11 and so on, the frames start in column 28 and the values in
// column 30.
struct FormLayout {
  int top, left, labelWidth = 0, inputWidth = 0;
  int fieldRow(int i) const { return top + 3 * i - 1; }  // i from 1
  int frameColumn() const { return left + labelWidth + 3; }
  int valueColumn() const { return left + labelWidth + 5; }
};

void drawForm(Console& console, const FormLayout& form, const std::string& title, const std::vector<FormField>& fields) {
  const int n = static_cast<int>(fields.size());
  const int inner = form.inputWidth + form.labelWidth + 8;
  textBox(console, form.top, form.left, 3 * n, inner, "select", {});
  ScreenBuffer& screen = console.screen;
  const std::uint8_t attribute = textBoxAttribute(console, "select");
  const int titleLength = static_cast<int>(title.size());
  // Dividing by 2.0 keeps the halves: with 31 cells inside and a title of 10 characters, 15.5 - 5
  // = 10.5 rounds to 11, so the title's leading blank stands 11 columns right of the box's left
  // edge.
  screen.write(form.top, form.left + roundedHalfUp(inner / 2.0 - titleLength / 2.0), " " + title + " ", attribute);
  const int bottom = form.top + 3 * n + 1;
  screen.write(bottom, form.left + 1, " [ESC]=Quit", attribute);
  screen.write(bottom, form.left + form.inputWidth + form.labelWidth - 3, " [F10]=Done", attribute);
  for (int i = 1; i <= n; ++i) {
    const FormField& field = fields[static_cast<std::size_t>(i - 1)];
    // A negative width would turn into a huge unsigned count, so it is raised to 0 first.
    const std::size_t width = static_cast<std::size_t>(std::max(0, field.width));
    const int row = form.fieldRow(i);
    screen.write(row, form.left + 2, field.label, attribute);
    screen.write(row - 1, form.frameColumn(), std::string(1, kTopLeft) + std::string(width + 2, kLine) + kTopRight,
                 attribute);
    screen.write(row, form.frameColumn(),
                 std::string(1, kSide) + " " + padRight(field.value.substr(0, width), width) + " " + kSide, attribute);
    screen.write(row + 1, form.frameColumn(),
                 std::string(1, kBottomLeft) + std::string(width + 2, kLine) + kBottomRight, attribute);
  }
}

}  // namespace

int formDialog(Console& console, int top, int left, const std::string& title, std::vector<FormField>& fields) {
  // An empty form must leave here, because the loop below reads the first field at once and
  // divides by the number of fields.
  if (fields.empty()) return kFormCancelled;
  const SavedScreen saved(console);
  FormLayout form{top, left};
  for (const FormField& field : fields) {
    form.labelWidth = std::max(form.labelWidth, static_cast<int>(field.label.size()));
    form.inputWidth = std::max(form.inputWidth, field.width);
  }
  drawForm(console, form, title, fields);

  // The fields are edited as copies: Esc in any field leaves every value as it was.
  std::vector<std::string> values;
  for (const FormField& field : fields) values.push_back(field.value);
  const int n = static_cast<int>(fields.size());
  const std::string helpTopic = toLower(title);
  int current = 0;
  bool fieldLeft = false;
  int result = kFormCancelled;
  while (true) {
    const FormField& field = fields[static_cast<std::size_t>(current)];
    // While fieldLeft is false, Shift+Tab and other extended keys do not end the editing; Enter or
    // Tab must have left a field first. After that, a key without a branch below edits the same
    // field again with its text kept.
    const Key key = editField(console, values[static_cast<std::size_t>(current)], form.fieldRow(current + 1),
                              form.valueColumn(), field.width, fieldLeft, helpTopic);
    if (key == keys::kEsc) break;
    if (key == keys::kF10) {
      result = kFormCompleted;
      break;
    }
    if (key == keys::kEnter) {
      fieldLeft = true;
      if (current == n - 1) {
        result = kFormCompleted;
        break;
      }
      ++current;
    } else if (key == keys::kTab) {
      fieldLeft = true;
      current = (current + 1) % n;
    } else if (key == keys::kShiftTab) {
      // Adding n first keeps the dividend from going negative: from field 0 of 2, (0 + 2 - 1) % 2
      // gives 1, the last field.
      current = (current + n - 1) % n;
    }
  }
  if (result == kFormCompleted)
    for (int i = 0; i < n; ++i) fields[static_cast<std::size_t>(i)].value = values[static_cast<std::size_t>(i)];
  saved.restore(console);
  console.refresh();
  return result;
}

}  // namespace kt
