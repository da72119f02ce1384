#include "fileareas/list_text.h"

#include "common/text_file.h"

namespace kt {

std::vector<std::string> readListLines(const std::string& listPath) { return readTextLines(listPath); }

std::string joinListLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace kt
