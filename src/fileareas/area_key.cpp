/*
 * Matches by path ending without requiring a separator, so FILES also selects C:\OLDFILES.
 */
#include "fileareas/area_key.h"

#include "common/text.h"

namespace kt {

bool matchAreaKey(std::string_view key, const FileArea& area) { return endsWith(area.path, key); }

bool matchAreaKeyOrAll(std::string_view key, const FileArea& area) { return key == "ALL" || matchAreaKey(key, area); }

}  // namespace kt
