/*
 * Reads and writes whole files through env() and cuts their bytes into lines. replaceWholeFile
 * goes through a temporary file in the same directory and a rename, while writeWholeFile writes to
 * the target itself. splitTextLineViews does the line cutting; splitTextLines and readTextLines
 * build on it and return copies.
 */
#include "common/text_file.h"

#include <cstring>

#include "common/path_text.h"
#include "common/text.h"

namespace kt {

bool fileExists(const std::string& path) {
  try {
    return !env().findFiles(path, attr::kHidden | attr::kSystem).empty();
  } catch (const DosError&) {
    // A search that fails counts as no file, so callers can't tell an error from absence.
    return false;
  }
}

std::string readWholeFile(const std::string& path) {
  auto file = env().open(path, OpenMode::kRead);
  std::string bytes(static_cast<std::size_t>(file->length()), '\0');
  std::size_t got = file->readAt(0, bytes.data(), bytes.size());
  // The read may give fewer bytes than the length promised; the zero padding left over is cut off.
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
    // A failed clean-up is swallowed here so that the rethrow below passes on the first error.
    try {
      if (fileExists(temporary)) env().remove(temporary);
    } catch (const DosError&) {
    }
    throw;
  }
}

std::vector<std::string_view> splitTextLineViews(std::string_view bytes) {
  std::vector<std::string_view> lines;
  const std::size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  // Lines end at LF nearly always: find that, then any CR before it.
  while (at < end) {
    const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    const char* stop = lf != nullptr ? lf : end;
    const char* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(stop - at)));
    if (cr != nullptr) {
      lines.emplace_back(at, static_cast<std::size_t>(cr - at));
      at = cr + 1;
      // In "a\r\r\nb" the first CR ends "a", the second takes the LF with it and gives one empty
      // line, and "b" follows.
      if (at == lf) ++at;  // CR LF
      continue;
    }
    lines.emplace_back(at, static_cast<std::size_t>(stop - at));
    at = stop == end ? end : stop + 1;
  }
  return lines;
}

std::vector<std::string> splitTextLines(std::string_view bytes) {
  const std::vector<std::string_view> views = splitTextLineViews(bytes);
  return std::vector<std::string>(views.begin(), views.end());
}

// The file's bytes are a temporary that dies with this statement, so the lines returned have to be
// copies, not views.
std::vector<std::string> readTextLines(const std::string& path) { return splitTextLines(readWholeFile(path)); }

}  // namespace kt
