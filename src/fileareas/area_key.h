#pragma once
// Selecting file areas by an argument word: the key names the end of the
// area's download directory ("UPLOADS" selects C:\FILES\UPLOADS).
#include <string_view>

#include "fileareas/area_table.h"

namespace kt {

// True when `key` equals the last key-length characters of the area's
// (upper-case) path; compared as given.
bool matchAreaKey(std::string_view key, const FileArea& area);
// matchAreaKey, or the key "ALL", for the commands that take every area.
bool matchAreaKeyOrAll(std::string_view key, const FileArea& area);

}  // namespace kt
