/*
 * Builds the pieces of report tables as text: number and text cells, rules and the closing count
 * block. The append functions write to the end of the caller's string, and numberCell wraps one of
 * them for callers that want a string of their own. NumberColumn puts a store of finished cells in
 * front of the same formatting.
 */
#include "reports/report_cells.h"

#include "common/format.h"
#include "common/output_channel.h"
#include "common/text.h"

namespace kt {

std::string numberCell(std::int64_t value, std::string_view mask, std::size_t width) {
  std::string cell;
  appendNumberCell(cell, value, mask, width);
  return cell;
}

void appendNumberCell(std::string& to, std::int64_t value, const NumberMask& mask, std::size_t width) {
  NumberText room;
  const std::string_view cell = formatWholeNumber(room, value, mask, width);
  appendRightAligned(to, cell, width);  // for a cell wider than the room
}

void appendPadded(std::string& to, std::string_view text, std::size_t width) {
  to.append(text);
  // The sizes are unsigned, so without the test a text longer than the width would ask for a huge
  // number of blanks.
  if (text.size() < width) to.append(width - text.size(), ' ');
}

void appendRightAligned(std::string& to, std::string_view text, std::size_t width) {
  if (text.size() < width) to.append(width - text.size(), ' ');
  to.append(text);
}

void NumberColumn::append(std::string& to, std::int64_t value) {
  // Negative values cannot index made_, and large ones would make it grow, so both are formatted
  // anew.
  if (value < 0 || value >= kRemembered) {
    appendNumberCell(to, value, mask_, width_);
    return;
  }
  if (made_.empty()) made_.resize(kRemembered);
  Made& made = made_[static_cast<std::size_t>(value)];
  if (made.length == 0) {
    // Cells are kept as offsets because texts_ may move when it grows. With width 6, a first value
    // 10 gets start 0 and length 6, and a next value 20 gets start 6.
    made.start = static_cast<std::uint32_t>(texts_.size());
    appendNumberCell(texts_, value, mask_, width_);
    made.length = static_cast<std::uint16_t>(texts_.size() - made.start);
  }
  to.append(texts_, made.start, made.length);
}

std::string textCell(std::string_view text, std::size_t width) { return padRight(text.substr(0, width), width); }

}  // namespace kt

namespace kt {

std::string ruleText(std::string_view dashes) {
  std::string rule(dashes);
  for (char& c : rule)
    if (c == '-') c = '\xC4';
  return rule;
}

std::string ruleOf(std::size_t width) { return std::string(width, '\xC4'); }

std::string countBlock(std::string_view label, std::int64_t count, std::size_t ruleWidth) {
  const std::string rule = ruleOf(ruleWidth) + crlf(1);
  return rule + std::string(label) + defaultNumberText(count) + crlf(1) + rule;
}

}  // namespace kt
