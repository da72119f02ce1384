#include "fileareas/hurl_request.h"

#include <algorithm>

#include "common/text.h"

namespace kt {

namespace {

std::vector<std::string> splitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// An item is a name in the source directory; one with a directory or drive
// in it would move a file from elsewhere.
bool namesAPath(std::string_view item) { return item.find_first_of("\\/:") != std::string_view::npos; }

}  // namespace

std::optional<HurlRequest> parseHurlRequest(std::string_view argument) {
  HurlRequest request;
  std::string rest = trimBlanks(argument);
  // SORT counts as its own word only: a destination key such as RESORT keeps
  // its letters.
  if (rest == "SORT" || endsWith(rest, " SORT")) {
    request.sort = true;
    rest = trimTrailingBlanks(std::string_view(rest).substr(0, rest.size() - 4));
  }
  const std::size_t lastBlank = rest.rfind(' ');
  if (lastBlank == std::string::npos) return std::nullopt;
  const std::string before = trimTrailingBlanks(std::string_view(rest).substr(0, lastBlank));
  const std::size_t backslash = before.find('\\');
  if (backslash == std::string::npos || backslash == 0) return std::nullopt;
  request.destinationKey = rest.substr(lastBlank + 1);
  request.sourceKey = before.substr(0, backslash);
  request.items = splitAtBlanks(std::string_view(before).substr(backslash + 1));
  if (request.items.empty() || std::any_of(request.items.begin(), request.items.end(), namesAPath)) return std::nullopt;
  return request;
}

}  // namespace kt
