#pragma once
// Where the system reports find the BBS's tables.
#include <array>
#include <optional>
#include <string>

namespace kt {

// toolDir + name when that file exists, else bbsDir + name; nothing when in
// neither (BOARDS.BBS, LIMITS.BBS).
std::optional<std::string> findInToolOrBbsDir(const std::string& name);

// A BBS list named by the sysop: the name itself, then in toolDir, then in
// bbsDir. A name with wildcards names no list.
std::optional<std::string> findBbsList(const std::string& name);

// The eight labels the BBS-list report puts in front of its fields, from the
// language file in use; a label the file does not hold whole is empty.
std::array<std::string, 8> readBbsListLabels();

}  // namespace kt
