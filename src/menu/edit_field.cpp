/*
 * Edits a string in place on one row of the screen. editField reads a key at a time and offers it
 * to a FieldEditor, which applies it to its own copy of the text and redraws the field. Keys the
 * editor declines decide what happens next: help, leaving with the new text, leaving without it,
 * or nothing. The caller's string is written only when the field is accepted, so Esc leaves it as
 * it was.
 */
#include <algorithm>

#include "common/text.h"
#include "menu/form_dialog.h"

namespace kt {

namespace {

bool isPrintable(Key key) { return !key.isExtended() && key.character >= 32 && key.character != 127; }

// The keyboard itself: no clock and no screen saver while a field is edited.
Key readKeyboard(Console& console) {
  // Events other than a key or a hang-up just go round again.
  while (true) {
    console.refresh();
    KeyEvent event = console.keys.nextKey(-1);
    if (event.kind == KeyEvent::kHangUp) throw LeaveFrontEnd{1};
    if (event.kind == KeyEvent::kKey) return event.key;
  }
}

class FieldEditor {
 public:
  // A value longer than the field is cut to its width at once. The colour comes from the field's
  // first cell, so the caller must have painted the field before. text_ is built from width_,
  // which must stay declared before it.
  FieldEditor(Console& console, const std::string& value, int row, int column, int width)
      : console_(console), row_(row), column_(column), width_(std::max(1, width)),
        text_(value.substr(0, static_cast<std::size_t>(width_))),
        attribute_(console.screen.cell(row, column).attribute) {}

  void draw() {
    // Padding to the full width wipes characters left over from a longer text.
    console_.screen.write(row_, column_, padRight(text_, static_cast<std::size_t>(width_)), attribute_);
    // The cursor may stand just after the text but not outside the field. With width 5 and
    // "abcde", End asks for 5 and is held at 4, on the "e".
    cursor_ = std::min(cursor_, std::min(length(), width_ - 1));
    console_.screen.setCursor(row_, column_ + cursor_);
    console_.screen.setCursorShape(insert_ ? CursorShape::kBlock : CursorShape::kUnderline);
  }

  // Applies an editing key; false for a key that does not edit.
  bool edit(Key key) {
    if (isPrintable(key)) {
      const char c = static_cast<char>(key.character);
      const std::size_t at = static_cast<std::size_t>(cursor_);
      if (insert_) text_.insert(at, 1, c);
      else if (at < text_.size()) text_[at] = c;
      else text_.push_back(c);
      // Inserting into a full field pushes out the last character: "x" at position 4 of "abcde"
      // gives "abcdx".
      if (length() > width_) text_.resize(static_cast<std::size_t>(width_));
      ++cursor_;
    } else if (key == keys::kBackspace) {
      // In a full field the cursor rests on the last character, so Backspace there removes the one
      // before it and Delete the last one.
      if (cursor_ == 0) console_.display.beep();
      else text_.erase(static_cast<std::size_t>(--cursor_), 1);
    } else if (key == keys::kDelete) {
      if (cursor_ >= length()) console_.display.beep();
      else text_.erase(static_cast<std::size_t>(cursor_), 1);
    } else if (key == keys::kLeft) {
      cursor_ = std::max(0, cursor_ - 1);
    } else if (key == keys::kRight) {
      cursor_ = std::min(length(), cursor_ + 1);
    } else if (key == keys::kHome) {
      cursor_ = 0;
    } else if (key == keys::kEnd) {
      cursor_ = length();
    } else if (key == keys::kInsert) {
      insert_ = !insert_;
    } else {
      // Nothing was changed or redrawn; editField decides about the key.
      return false;
    }
    draw();
    return true;
  }

  std::string result() const { return trimTrailingBlanks(text_); }

 private:
  int length() const { return static_cast<int>(text_.size()); }

  Console& console_;
  int row_, column_, width_;
  std::string text_;
  std::uint8_t attribute_;
  int cursor_ = 0;
  bool insert_ = false;
};

}  // namespace

Key editField(Console& console, std::string& value, int row, int column, int width, bool acceptOtherKeys,
              const std::string& helpTopic) {
  FieldEditor editor(console, value, row, column, width);
  editor.draw();
  while (true) {
    const Key key = readKeyboard(console);
    if (editor.edit(key)) continue;
    if (key == keys::kEsc) break;
    if (key == keys::kF1) {
      if (console.showHelp) console.showHelp(helpTopic);
      // Drawing again restores the field's text, cursor position and cursor shape after the help
      // viewer.
      editor.draw();
      continue;
    }
    // Enter, Tab and F10 accept in either case. Other extended keys, such as those a form may use
    // to move between fields, accept only with acceptOtherKeys and are otherwise ignored. The key
    // is returned so that the caller can act on it.
    if (key == keys::kEnter || key == keys::kTab || key == keys::kF10 || (key.isExtended() && acceptOtherKeys)) {
      value = editor.result();
      console.screen.setCursorShape(CursorShape::kHidden);
      return key;
    }
  }
  console.screen.setCursorShape(CursorShape::kHidden);
  return keys::kEsc;
}

}  // namespace kt
