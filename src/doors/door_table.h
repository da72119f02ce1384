#pragma once
// Finding the door table and reading the door number a command names.
#include <cstdint>
#include <optional>
#include <string>

#include "common/words.h"

namespace kt {

// DOORCFG.BBS in toolDir, else in bbsDir; nothing (and the "Can't find" line
// written) when it is in neither.
std::optional<std::string> findDoorTable();

// The help and the heading of the commands that take a door number: the help
// alone for an empty text or one holding "?", the heading and then the help
// for a text of blanks. The words when the command goes on.
std::optional<WordList> doorNumberArguments(const std::string& arguments, const char* title, const char* topic);

// The 0-based record of the door that `word` names when the number is at
// least 1, not above the table's length in records (a part record counting)
// and, rounded, names a whole record; otherwise nothing, and the "Invalid
// door number" line written.
std::optional<std::int64_t> doorRecordIndex(const std::string& word, std::uint64_t tableLength);

}  // namespace kt
