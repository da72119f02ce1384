/*
 * Searches line by line, folding the wanted text once and each line in turn to upper case, so that
 * case makes no difference to a match.
 */
#include "menu/report_search.h"

#include "common/text.h"

namespace kt {

std::optional<std::size_t> findLineContaining(const std::vector<std::string>& lines, std::string_view text,
                                              std::size_t from) {
  if (text.empty()) return std::nullopt;
  const std::string wanted = toUpper(text);
  std::string line;
  for (std::size_t i = from; i < lines.size(); ++i) {
    line.clear();
    appendUpperCase(line, lines[i]);
    if (line.find(wanted) != std::string::npos) return i;
  }
  return std::nullopt;
}

}  // namespace kt
