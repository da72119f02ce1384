/*
 * Cuts and joins path texts by plain string work. directoryOf and fileNameOf cut at the same
 * place, so their two results joined give the path back.
 */
#include "common/path_text.h"

namespace kt {

bool endsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

bool isHostPath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string withTrailingSeparator(std::string_view path) {
  std::string result(path);
  // An empty path does not begin with "/", so it becomes "\".
  if (!endsWithSeparator(result)) result += isHostPath(result) ? '/' : '\\';
  return result;
}

static std::size_t lastSeparator(std::string_view path) {
  std::size_t pos = path.find_last_of("\\/");
  // A drive without a separator is cut behind its colon: "C:A.TXT" gives "C:" and "A.TXT".
  if (pos == std::string_view::npos && path.size() >= 2 && path[1] == ':') return 1;
  return pos;
}

std::string directoryOf(std::string_view path) {
  std::size_t pos = lastSeparator(path);
  return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

std::string fileNameOf(std::string_view path) {
  std::size_t pos = lastSeparator(path);
  return pos == std::string_view::npos ? std::string(path) : std::string(path.substr(pos + 1));
}

}  // namespace kt
