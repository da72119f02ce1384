#pragma once
// The boxes of the master list and the new-files list, drawn with code page
// 437's frame characters, 79 characters wide; every line ends in CR LF.
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// A line "│" + inside + "│" between a top border and a bottom border.
std::string framedLine(std::string_view inside);

// The head of an area: its number, name and access level, its bytes and
// files, in five lines and an empty line.
std::string areaBox(int number, std::string_view displayName, std::int16_t security, std::int64_t bytes,
                    std::int64_t files);

// "New Files For The Last N Days", framed.
std::string newFilesTitleBox(std::string_view days);
// "Summary", framed.
std::string summaryTitleBox();
// The box that closes both lists.
std::string closingBox();

}  // namespace kt
