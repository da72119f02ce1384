#include "common/text_file.h"

#include "common/path_text.h"
#include "common/text.h"

namespace kt {

bool fileExists(const std::string& path) {
  try {
    return !env().findFiles(path, attr::kHidden | attr::kSystem).empty();
  } catch (const DosError&) {
    return false;
  }
}

std::string readWholeFile(const std::string& path) {
  auto file = env().open(path, OpenMode::kRead);
  std::string bytes(static_cast<std::size_t>(file->length()), '\0');
  std::size_t got = file->readAt(0, bytes.data(), bytes.size());
  bytes.resize(got);
  file->close();
  return bytes;
}

void writeWholeFile(const std::string& path, std::string_view bytes) {
  auto file = env().open(path, OpenMode::kCreate);
  if (!bytes.empty()) file->append(bytes.data(), bytes.size());
  file->close();
}

std::string newFilePath(const std::string& path) { return directoryOf(path) + "." + fileNameOf(path) + ".new"; }

void replaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = newFilePath(path);
  try {
    auto file = env().open(temporary, OpenMode::kCreate);
    if (!bytes.empty()) file->append(bytes.data(), bytes.size());
    file->sync();
    file->close();
    env().replaceFile(temporary, path);
  } catch (const DosError&) {
    try {
      if (fileExists(temporary)) env().remove(temporary);
    } catch (const DosError&) {
    }
    throw;
  }
}

std::vector<std::string> splitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = findLineEnd(bytes, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

std::vector<std::string> readTextLines(const std::string& path) { return splitTextLines(readWholeFile(path)); }

}  // namespace kt
