#pragma once
// Text helpers over 8-bit code-page-437 strings. Case conversion follows DOS:
// only the letters a-z and A-Z change.
#include <string>
#include <string_view>

namespace kt {

std::string toUpper(std::string_view text);
// Adds `text` in upper case to the end of `to`.
void appendUpperCase(std::string& to, std::string_view text);
std::string toLower(std::string_view text);
inline char toUpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Blanks (character 32) only, as the BASIC trimming functions do.
std::string trimBlanks(std::string_view text);
std::string trimLeadingBlanks(std::string_view text);
std::string trimTrailingBlanks(std::string_view text);

bool contains(std::string_view text, std::string_view part);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);

// Pads with blanks on the right / left to `width`; longer texts are kept whole.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);
// Pads with blanks on the right to `width`, as a column is filled; a text of
// `width` or more characters gets one blank behind it, so that it never runs
// into what follows.
std::string padToColumn(std::string_view text, std::size_t width);

// Every "_" turned into a blank: the form in which command words carry blanks.
std::string blanksFromUnderscores(std::string text);

// The place of the first CR or LF at or after `from` (npos when none): the
// end of a text line. Quicker than find_first_of("\r\n") on long texts.
std::size_t findLineEnd(std::string_view text, std::size_t from = 0);

}  // namespace kt
