/*
 * Turns the bytes of a file list into lines, copied or as views, and joins lines back into one
 * text.
 */
#include "fileareas/list_text.h"

#include "common/text_file.h"

namespace kt {

std::vector<std::string> readListLines(const std::string& listPath) { return readTextLines(listPath); }

ListText::ListText(std::string_view bytes) : lines_(splitTextLineViews(bytes)) {}

namespace {

template <typename Line>
std::string joined(const std::vector<Line>& lines) {
  // The 2 counts each line's CR LF: "AB" and "" need 4 + 2 = 6 bytes, reserved at once.
  std::size_t size = 0;
  for (const Line& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const Line& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string joinListLines(const std::vector<std::string>& lines) { return joined(lines); }
std::string joinListLines(const std::vector<std::string_view>& lines) { return joined(lines); }

}  // namespace kt
