#pragma once
// The argument of HURL: source key "\" item [blank item ...] blank
// destination key [blank SORT], upper-cased by the dispatcher.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

struct HurlRequest {
  std::string sourceKey;
  std::vector<std::string> items;  // file names or DOS wildcard patterns
  std::string destinationKey;
  bool sort = false;
};

// Nothing when the argument is not of that form: no "\" before the last word,
// an empty source key (it would select the first area of any path), no item
// left once empty ones are dropped (an empty item would take every line of
// the source list), or an item naming a path rather than a file of the area.
std::optional<HurlRequest> parseHurlRequest(std::string_view argument);

}  // namespace kt
