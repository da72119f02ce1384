#pragma once
// Finding a text in the report viewer's lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// The index of the first line from `from` on that contains `text`, compared
// in upper case; nothing when no line does (or the text is empty).
std::optional<std::size_t> findLineContaining(const std::vector<std::string>& lines, std::string_view text,
                                              std::size_t from);

}  // namespace kt
