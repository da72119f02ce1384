/*
 * Tells the kinds of list lines apart by their first byte and, for file entries, by where the
 * first dot stands, and builds file paths from entry names.
 */
#include "fileareas/list_line.h"

#include "common/path_text.h"

namespace kt {

bool isEmptyOrNulLine(std::string_view line) { return line.empty() || line[0] == '\0'; }

bool isContinuationLine(std::string_view line) { return !line.empty() && line[0] == ' '; }

bool isEntryLine(std::string_view line) { return !isEmptyOrNulLine(line) && !isContinuationLine(line); }

bool isFileEntryLine(std::string_view line) {
  if (!isEntryLine(line)) return false;
  std::size_t dot = line.find('.');
  // Positions count from zero: a dot at 8, after an eight-character name, still passes.
  return dot != std::string_view::npos && dot < 9;
}

std::string_view entryName(std::string_view line) { return line.substr(0, line.find(' ')); }

std::string areaFilePath(std::string_view areaPath, std::string_view name) {
  std::string path(areaPath);
  path += isHostPath(areaPath) ? '/' : '\\';
  path += name;
  return path;
}

}  // namespace kt
