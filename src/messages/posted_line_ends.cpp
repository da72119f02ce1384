/*
 * Converts line ends in a copy, one byte for one, so positions in both texts match.
 */
#include "messages/posted_line_ends.h"

namespace kt {

std::string withLoneLineFeedsAsCr(std::string_view text) {
  std::string stored(text);
  // Looks back in `text`, not in `stored`: for LF LF, `stored` already holds CR in the first
  // place, and the second LF would be kept as if it belonged to a CR LF.
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (stored[i] == '\n' && (i == 0 || text[i - 1] != '\r')) stored[i] = '\r';
  return stored;
}

}  // namespace kt
